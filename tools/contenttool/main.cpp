#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include "Pack.h"
#include "sheet/Sheets.h"

int main(int argc, char** argv) {
    using namespace loam;

    CLI::App app("Checks and packs the content of Loam Tassel Keepers.");
    app.require_subcommand(1);
    std::string project = ".", path;
    app.add_option("--project", project, "The folder that holds assets/ and config/")->check(CLI::ExistingDirectory);

    auto* pack = app.add_subcommand("pack", "Build the resource folder");
    pack->add_option("DIR", path, "The resource folder; anything else in it is deleted")->required();
    pack->callback([&] { Pack(project, path); });

    auto* sheet = app.add_subcommand("sheet", "Paint the packed sprites, rigs and clips to look at");
    sheet->add_option("DIR", path, "Where the pictures go")->required();
    sheet->callback([&] {
        const fs::path resources = fs::canonical("/proc/self/exe").parent_path() / "resources";
        Pack(project, resources);
        fmt::print("pictures={}\n", WriteSheets(resources, path));
    });

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return app.exit(error);
    } catch (const std::exception& error) {
        fmt::print(stderr, "error: {}\n", error.what());
        return 1;
    }
    return 0;
}
