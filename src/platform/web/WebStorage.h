#pragma once
// The store in the browser's localStorage, under "glowgrid." keys: read once at start, each value
// written as it is set. A damaged value is ignored; blocked storage leaves the game playing on
// with what it holds in memory.

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/Backend.h"

namespace eng::web {

class WebStorage : public Storage {
public:
    using LogFn = std::function<void(const std::string&)>;

    explicit WebStorage(LogFn log);

    std::optional<int> get(const std::string& key) const override;
    void set(const std::string& key, int value) override;

private:
    void load(const std::string& lines);  // `key=value` lines, as the page hands them over
    void cannotSave();

    LogFn log_;
    std::map<std::string, int> values_;
    bool available_ = true;
    bool failureLogged_ = false;
};

}  // namespace eng::web
