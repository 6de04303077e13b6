#pragma once
// Animation controller parameters: named booleans and integers that the authored look reads.

#include <map>
#include <string>

#include "Component.h"

namespace eng {

class Animator : public Behaviour<Animator> {
public:
    void setBool(const std::string& name, bool v) { bools_[name] = v; }
    void setInteger(const std::string& name, int v) { ints_[name] = v; }
    bool getBool(const std::string& name) const {
        auto it = bools_.find(name);
        return it != bools_.end() && it->second;
    }
    int getInteger(const std::string& name) const {
        auto it = ints_.find(name);
        return it == ints_.end() ? 0 : it->second;
    }

private:
    std::map<std::string, bool, std::less<>> bools_;
    std::map<std::string, int, std::less<>> ints_;
};

}  // namespace eng
