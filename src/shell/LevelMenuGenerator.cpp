/*
 * Finds each level's button by its number, writes that number on its label and disables it when
 * the level is still locked.
 */
#include "shell/LevelMenuGenerator.h"

#include <cassert>
#include <cstdint>
#include <string>

#include "levels/LevelCatalogue.h"
#include "platform/Engine.h"
#include "platform/Expected.h"
#include "platform/Ui.h"
#include "state/GameManager.h"

void LevelMenuGenerator::onCreate() {
    for (int32_t i = 1; i <= levels::kLevelCount; ++i) {
        const std::string name = std::to_string(i);
        // The scene object's name must be the bare number, such as "7"; a number without an object
        // is skipped.
        eng::GameObject* button = eng::findExpected(name);
        if (!button) continue;
        assert(button->child(0) && "every level button holds its label");
        if (eng::GameObject* labelObject = button->child(0))
            if (auto* label = labelObject->getComponent<eng::UIText>()) label->text = name;
        // Read afresh for every button: the store is the only record of progress.
        if (i > GameManager::getMaxUnlockedLevelNo()) {
            // With 7 as the furthest level, 8 is the first button disabled; nothing here enables
            // one again.
            if (auto* ui = button->getComponent<eng::UIButton>()) {
                ui->interactable = false;
                ui->setDisabledState();
            }
        }
    }
}
