// Key names as every backend hands them to the engine, and how the engine offers a key around.

#include <gtest/gtest.h>

#include "platform/Headless.h"
#include "platform/Keys.h"
#include "platform/Ui.h"

namespace {

// Feeds key names through parsing and then through a headless game, checking what comes out at
// each end. A name such as "shift+ctrl+z" is read into a KeyPress whose name() gives one canonical
// spelling, and the game's key() takes the same loose spellings. KeyTaker objects compare that
// canonical name with the one they want, so their offer counts show who was asked and where the
// offer stopped.
TEST(KeyPress, NamesReadInAnyCaseAndOrderAndComeBackCanonical) {
    struct Case {
        const char* name;
        const char* canonical;  // empty: not a key
    };
    const Case cases[] = {
        {"Right", "Right"},
        {"right", "Right"},
        {"SPACE", "Space"},
        {"z", "Z"},
        {"Ctrl+Z", "Ctrl+Z"},
        {"shift+ctrl+z", "Ctrl+Shift+Z"},
        {"Control+Y", "Ctrl+Y"},
        {"Alt+Tab", "Alt+Tab"},
        {"7", "7"},
        {"Escape", "Escape"},
        {"", ""},
        {"Ctrl+", ""},
        {"Ctrl+Ctrl+Z", ""},
        {"F11", ""},
        {"Hyper+Z", ""},
        {"ArrowRight", ""},
        {"+", ""},
    };
    for (const Case& c : cases) {
        std::optional<eng::KeyPress> k = eng::KeyPress::parse(c.name);
        // A failed parse is compared as an empty string, so one check covers both refusal and
        // spelling.
        EXPECT_EQ(k ? k->name() : "", std::string(c.canonical)) << "\"" << c.name << "\"";
    }
    eng::KeyPress redo = *eng::KeyPress::parse("Ctrl+Shift+Z");
    EXPECT_TRUE(redo.is('Z', true, true));
    // Modifiers must match exactly: with Shift held as well, the press does not pass for plain
    // Ctrl+Z.
    EXPECT_FALSE(redo.is('Z', true));
    EXPECT_FALSE(redo.is('Z'));
}

// Takes the keys named in `wanted`, and counts what it was offered.
class KeyTaker : public eng::Behaviour<KeyTaker> {
public:
    std::string wanted;
    int offered = 0;
    bool onKey(const eng::KeyPress& k) override {
        ++offered;
        return k.name() == wanted;
    }
};

TEST(EngineKeys, TheLatestObjectIsOfferedAKeyFirstAndATapEndsKeyboardPlay) {
    eng::HeadlessGame game;
    game.engine.registerScene("S", [](eng::Engine& e) {
        e.createObject("first")->addComponent<KeyTaker>()->wanted = "Space";
        e.createObject("second")->addComponent<KeyTaker>()->wanted = "Ctrl+Z";
    });
    game.engine.loadSceneNow("S");
    auto* first = game.engine.find("first")->getComponent<KeyTaker>();
    auto* second = game.engine.find("second")->getComponent<KeyTaker>();
    EXPECT_FALSE(game.engine.keyboardInUse());
    EXPECT_TRUE(game.key("ctrl+z"));
    EXPECT_EQ(second->offered, 1);
    EXPECT_EQ(first->offered, 0) << "taken before it came to the first";
    EXPECT_TRUE(game.key("Space"));
    EXPECT_EQ(first->offered, 1);
    // Nobody wants H, so both objects are asked and key() returns false; second's count reaches 3
    // from Ctrl+Z, Space and H.
    EXPECT_FALSE(game.key("H"));
    EXPECT_FALSE(game.key("Not a key"));
    EXPECT_EQ(second->offered, 3) << "a name that is no key is offered to nobody";
    EXPECT_TRUE(game.engine.keyboardInUse());
    game.engine.pointerDown({0, 0});
    game.engine.pointerUp({0, 0});
    EXPECT_FALSE(game.engine.keyboardInUse());
}

}  // namespace
