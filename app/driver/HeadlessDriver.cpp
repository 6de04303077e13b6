/*
 * Creates a headless game, puts the driver on its engine and starts the content there.
 */
#include "app/driver/HeadlessDriver.h"

namespace driver {

content::Settings HeadlessDriver::quietSettings() {
    content::Settings settings;
    settings.synthesiseAudio = false;
    return settings;
}

HeadlessDriver::HeadlessDriver(const content::Settings& settings)
    : HeadlessDriver(std::make_unique<eng::HeadlessGame>(), settings) {}

// The base and `game` read `made` before `owned_`, declared last, takes it over; moving the
// pointer leaves the game where it is.
HeadlessDriver::HeadlessDriver(std::unique_ptr<eng::HeadlessGame> made, const content::Settings& settings)
    : Driver(made->engine), game(*made), owned_(std::move(made)) {
    content::start(game.engine, settings);
}

HeadlessDriver::~HeadlessDriver() = default;

}  // namespace driver
