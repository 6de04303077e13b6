#pragma once
// The real game on the headless backend, started as every program starts, with the driver on it:
// what glowgrid-cli, the scene tests, the benchmarks, the fuzz targets and the soak run.

#include <memory>

#include "app/driver/Driver.h"
#include "content/Content.h"
#include "platform/Headless.h"

namespace driver {

class HeadlessDriver : public Driver {
public:
    // Headless runs make no sounds: the clips stay silent, their names still recorded.
    static content::Settings quietSettings();

    explicit HeadlessDriver(const content::Settings& settings = quietSettings());
    ~HeadlessDriver();

    eng::HeadlessGame& game;  // its backend records sounds, opened addresses, the log and the store

private:
    HeadlessDriver(std::unique_ptr<eng::HeadlessGame> game, const content::Settings& settings);
    std::unique_ptr<eng::HeadlessGame> owned_;  // made before the driver that holds its engine
};

}  // namespace driver
