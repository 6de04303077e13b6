#include "platform/web/WebStorage.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "numbers/IntegerText.h"
#include "platform/MergePolicy.h"

namespace {

// The page's JavaScript, laid out as JavaScript, without a backslash outside a string: the macro
// hands the code on as a string, where one would not survive.
// clang-format off

// The stored values as "key=value" lines, or -1 when the page may not use its storage at all.
// Called twice: once for the length, once to copy into a buffer of that length. A line break in a
// value is a blank here, as it is around a number in the desktop's file; the damaged values' copies
// are not the game's.
EM_JS(int, gg_store_read, (char* out, int capacity), {
    var text = "";
    try {
        var s = window.localStorage;
        for (var i = 0; i < s.length; i++) {
            var k = s.key(i);
            if (k && k.indexOf("glowgrid.") == 0 && k.indexOf("glowgrid.damaged.") != 0)
                text += k.substring(9) + "=" + s.getItem(k).split(String.fromCharCode(10)).join(" ") + "\n";
        }
    } catch (e) {
        return -1;
    }
    if (out && capacity > 0) ggWriteString(text, out, capacity);
    return ggEncoder.encode(text).length;
});

// A value the game cannot read, kept as it stands under glowgrid.damaged.<key>: 1 when kept.
EM_JS(int, gg_store_keep_damaged, (const char* key), {
    try {
        var k = UTF8ToString(key), v = localStorage.getItem("glowgrid." + k);
        if (v !== null) localStorage.setItem("glowgrid.damaged." + k, v);
        return 1;
    } catch (e) {
        return 0;
    }
});

// One stored value as it stands now, perhaps written by another tab: 1 and the value, or 0. Read
// as the desktop reads its file: blanks around the number and a plus sign as meant.
EM_JS(int, gg_store_read_key, (const char* key, int* out), {
    try {
        var v = localStorage.getItem("glowgrid." + UTF8ToString(key));
        var blanks = "[ " + String.fromCharCode(9, 10, 13) + "]*";
        if (v === null || !new RegExp("^" + blanks + "[+-]?[0-9]{1,10}" + blanks + "$").test(v) || (v = +v) != (v | 0))
            return 0;
        HEAP32[out >> 2] = v;
        return 1;
    } catch (e) {
        return 0;
    }
});

// One stored list as it stands now, as its text, copied into `out` when it fits; its length, or
// `capacity` when the key holds nothing or more than fits.
EM_JS(int, gg_store_read_text, (const char* key, char* out, int capacity), {
    try {
        var v = localStorage.getItem("glowgrid." + UTF8ToString(key));
        if (v === null || v.length >= capacity) return capacity;
        ggWriteString(v, out, capacity);
        return v.length;
    } catch (e) {
        return capacity;
    }
});

EM_JS(int, gg_store_write_text, (const char* key, const char* text), {
    try {
        window.localStorage.setItem("glowgrid." + UTF8ToString(key), UTF8ToString(text));
        return 1;
    } catch (e) {
        return 0;
    }
});

EM_JS(int, gg_store_write, (const char* key, int value), {
    try {
        window.localStorage.setItem("glowgrid." + UTF8ToString(key), String(value));
        return 1;
    } catch (e) {
        return 0;
    }
});
EM_JS(int, gg_store_remove, (const char* key), {
    try {
        window.localStorage.removeItem("glowgrid." + UTF8ToString(key));
        return 1;
    } catch (e) {
        return 0;
    }
});
// clang-format on

}  // namespace

namespace eng::web {

WebStorage::WebStorage(LogFn log) : log_(std::move(log)) {
    int n = gg_store_read(nullptr, 0);
    if (n < 0) {
        available_ = false;
        log_("progress cannot be saved: this page may not use the browser's storage");
        return;
    }
    std::vector<char> buf(static_cast<size_t>(n) + 1, '\0');
    gg_store_read(buf.data(), static_cast<int>(buf.size()));
    load(std::string(buf.data()));
}

void WebStorage::load(const std::string& lines) {
    std::string_view rest = lines;
    while (!rest.empty()) {
        size_t end = std::min(rest.find('\n'), rest.size());
        std::string_view line = rest.substr(0, end);
        rest.remove_prefix(std::min(end + 1, rest.size()));
        size_t eq = line.find('=');
        if (eq == std::string_view::npos || eq == 0) continue;
        std::string key(line.substr(0, eq));
        const std::string_view text = line.substr(eq + 1);
        // A list, or a number in range read as the desktop reads its file; anything else was not
        // written by the game, and is kept aside before the game writes over it.
        bool read = false;
        if (MergePolicy::isList(key)) {
            if (std::optional<List> list = MergePolicy::readList(key, text)) {
                lists_.emplace_back(std::move(key), std::move(*list));
                read = true;
            }
        } else if (std::optional<int32_t> v = numbers::readInteger(text, {.blanksAround = true, .plusSign = true})) {
            put(key, *v);
            read = true;
        }
        if (read) continue;
        std::string said = "the saved value of ";
        said.append(key).append(" is damaged; it is ignored");
        if (gg_store_keep_damaged(key.c_str())) said.append(" and kept as glowgrid.damaged.").append(key);
        log_(said);
    }
}

void WebStorage::put(const std::string& key, int value) {
    if (Value* old = find(key)) old->second = value;
    else values_.emplace_back(key, value);
}

WebStorage::Value* WebStorage::find(const std::string& key) {
    for (Value& v : values_)
        if (v.first == key) return &v;
    return nullptr;
}

std::optional<int> WebStorage::get(const std::string& key) const {
    const Value* v = find(key);
    if (!v) return std::nullopt;
    return v->second;
}

void WebStorage::set(const std::string& key, int value) {
    // Stored otherwise than this tab holds it, another tab has written it since: that value is merged
    // by the key's policy, so a tab opened earlier never rolls back what a later one stored.
    int stored = 0;
    const Value* old = find(key);
    if (available_ && gg_store_read_key(key.c_str(), &stored) && (!old || old->second != stored))
        value = MergePolicy::merge(key, value, stored);
    put(key, value);
    if (!available_) return;
    if (!gg_store_write(key.c_str(), value)) cannotSave();
}

void WebStorage::remove(const std::string& key) {
    Value* v = find(key);
    if (!v) return;
    *v = std::move(values_.back());
    values_.pop_back();
    if (!available_) return;
    if (!gg_store_remove(key.c_str())) cannotSave();
}

Storage::List WebStorage::getList(const std::string& key) const {
    const ListChange* held = findList(key);
    return held ? held->second : List{};
}

WebStorage::ListChange* WebStorage::findList(const std::string& key) {
    for (ListChange& l : lists_)
        if (l.first == key) return &l;
    return nullptr;
}

void WebStorage::write(const std::vector<Change>& changes, const std::vector<ListChange>& lists) {
    for (const auto& [key, value] : changes) value ? set(key, *value) : remove(key);
    for (const auto& [key, list] : lists) setList(key, list);
}

void WebStorage::setList(const std::string& key, List list) {
    ListChange* held = findList(key);
    // Written otherwise by another tab since: both tabs' values are kept, as a file merges them.
    // The longest list the game keeps is 62 days of eight digits; anything longer is no list of ours.
    char text[640];
    if (available_ && !list.empty() && gg_store_read_text(key.c_str(), text, sizeof text) < static_cast<int>(sizeof text)) {
        std::optional<List> stored = MergePolicy::readList(key, text);
        if (stored && (!held || held->second != *stored)) list = MergePolicy::merge(key, list, *stored);
    }
    if (list.empty()) {
        if (!held) return;
        *held = std::move(lists_.back());
        lists_.pop_back();
        if (available_ && !gg_store_remove(key.c_str())) cannotSave();
        return;
    }
    if (available_ && !gg_store_write_text(key.c_str(), MergePolicy::listText(key, list).c_str())) cannotSave();
    // Held from here on: the list this call was handed is moved in, not copied.
    if (!held) lists_.emplace_back(key, std::move(list));
    else held->second = std::move(list);
}

void WebStorage::cannotSave() {
    if (failureLogged_) return;
    failureLogged_ = true;
    log_("progress cannot be saved: the browser's storage refused it (full or blocked)");
}

}  // namespace eng::web
