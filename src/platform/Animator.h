#pragma once
// Animation controller parameters: named booleans and integers that the authored look reads.
// A controller holds a handful, set every frame, so they live in a small flat list.

#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"

namespace eng {

class Animator : public Behaviour<Animator> {
public:
    void setBool(std::string_view name, bool v) { slot(name).value = v ? 1 : 0; }
    void setInteger(std::string_view name, int v) { slot(name).value = v; }
    bool getBool(std::string_view name) const { return find(name) != 0; }
    int getInteger(std::string_view name) const { return find(name); }

private:
    struct Param {
        std::string name;
        int value = 0;
    };
    // The few names differ in length or first letter, so most checks end before any bytes are walked.
    static bool same(const std::string& a, std::string_view b) {
        if (a.size() != b.size() || (!b.empty() && a[0] != b[0])) return false;
        for (size_t i = 1; i < b.size(); ++i)
            if (a[i] != b[i]) return false;
        return true;
    }
    Param& slot(std::string_view name) {
        for (auto& p : params_)
            if (same(p.name, name)) return p;
        params_.push_back({std::string(name), 0});
        return params_.back();
    }
    int find(std::string_view name) const {
        for (auto& p : params_)
            if (same(p.name, name)) return p.value;
        return 0;
    }
    std::vector<Param> params_;
};

}  // namespace eng
