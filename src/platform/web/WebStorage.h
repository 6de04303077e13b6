#pragma once
// The store in the browser's localStorage, under "glowgrid." keys: read once at start, each value
// written as it is set, merged with what another tab stored since (MergePolicy). A value is read as
// the desktop reads its file; a damaged one is kept as glowgrid.damaged.<key> and ignored; blocked storage leaves the game playing on with what it holds in memory.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Callback.h"
#include "platform/Backend.h"

namespace eng::web {

class WebStorage : public Storage {
public:
    using LogFn = Callback<void(const std::string&)>;

    explicit WebStorage(LogFn log);

    std::optional<int> get(const std::string& key) const override;
    void set(const std::string& key, int value) override;
    void remove(const std::string& key) override;
    List getList(const std::string& key) const override;
    void write(const std::vector<Change>& changes, const std::vector<ListChange>& lists) override;
    bool canSave() const override { return available_ && !failureLogged_; }

private:
    using Value = std::pair<std::string, int>;
    void load(const std::string& lines);  // `key=value` lines, as the page hands them over
    void cannotSave();
    void setList(const std::string& key, List list);
    void put(const std::string& key, int value);  // sets the value held here; a new key joins the list
    Value* find(const std::string& key);
    const Value* find(const std::string& key) const { return const_cast<WebStorage*>(this)->find(key); }
    ListChange* findList(const std::string& key);
    const ListChange* findList(const std::string& key) const { return const_cast<WebStorage*>(this)->findList(key); }

    LogFn log_;
    // A few hundred values at most: a plain list is as quick as a tree, and far less code to fetch.
    std::vector<Value> values_;
    std::vector<ListChange> lists_;  // the list keys (recent times, days), apart
    bool available_ = true;
    bool failureLogged_ = false;
};

}  // namespace eng::web
