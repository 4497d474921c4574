// An assets folder that is the shipped one except for the garage flow's vehicle files, which a
// test may rewrite, drop or break: every other entry links to the shipped assets.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "garageflow/VehicleCatalog.h"
#include "support/TempDirectory.h"

namespace testing_support {

class PlantedVehicles {
public:
    PlantedVehicles() {
        namespace fs = std::filesystem;
        const fs::path shipped = fs::path(SKYWAY_SOURCE_DIR) / "assets";
        const std::string own(game::garageflow::VehicleCatalog::kFolder);
        for (const auto& entry : fs::directory_iterator(shipped)) {
            if (entry.path().filename() == own) continue;
            fs::create_directory_symlink(entry.path(), root() / entry.path().filename());
        }
        fs::copy(shipped / own, root() / own);
    }

    const std::filesystem::path& root() const { return folder_.path(); }
    std::filesystem::path file(int index) const {
        return game::garageflow::VehicleCatalog::fileOf(root(), index);
    }
    nlohmann::json read(int index) const {
        std::ifstream in(file(index));
        return nlohmann::json::parse(in);
    }
    void write(int index, const nlohmann::json& vehicle) const {
        writeText(index, vehicle.dump(1));
    }
    void writeText(int index, const std::string& text) const {
        std::ofstream(file(index), std::ios::trunc) << text;
    }

private:
    TempDirectory folder_{"skyway-vehicles-"};
};

}  // namespace testing_support
