/*
 * Offers the commands pack, check, settings and sheet, of which exactly one must be given; its
 * callback does the work while app.parse runs. The commands share the variable `path` for their
 * argument, which works because only one of them runs. Command line errors leave through app.exit,
 * and other exceptions through the outer catch with exit code 1.
 */
#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include "Check.h"
#include "Pack.h"
#include "Settings.h"
#include "sheet/Sheets.h"

int main(int argc, char** argv) try {
    using namespace loam;

    CLI::App app("Checks and packs the content of Loam Tassel Keepers.");
    app.require_subcommand(1);
    std::string project = ".", path;
    // Found from the running program, not from the current folder. canonical throws if the path
    // cannot be resolved, which the outer catch reports.
    const fs::path resources = fs::canonical("/proc/self/exe").parent_path() / "resources";
    app.add_option("--project", project, "The folder that holds assets/ and config/")->check(CLI::ExistingDirectory);

    auto* pack = app.add_subcommand("pack", "Build the resource folder");
    pack->add_option("DIR", path, "The resource folder; anything else in it is deleted")->required();
    pack->callback([&] { Pack(project, path); });

    auto* check = app.add_subcommand("check", "Pack, then list every fault of the content");
    check->add_option("DIR", path, "The resource folder to pack into, if not the one beside this program");
    check->callback([&] {
        const auto faults = CheckProject(project, path.empty() ? resources : fs::path(path));
        for (const std::string& fault : faults) fmt::print(stderr, "{}\n", fault);
        fmt::print("faults={}\n", faults.size());
        // A RuntimeError is a ParseError too, so app.exit below turns it into exit code 1 and
        // prints nothing more.
        if (!faults.empty()) throw CLI::RuntimeError();
    });

    auto* settings = app.add_subcommand("settings", "Print the encrypted response body for server settings");
    settings->add_option("FILE", path, "The settings as JSON")->required()->check(CLI::ExistingFile);
    settings->callback([&] { fmt::print("{}\n", SealSettings(project, path)); });

    auto* sheet = app.add_subcommand("sheet", "Paint the packed sprites, rigs and clips to look at");
    sheet->add_option("DIR", path, "Where the pictures go")->required();
    sheet->callback([&] {
        // Packs first, so the pictures show the project as it is now.
        Pack(project, resources);
        fmt::print("pictures={}\n", WriteSheets(resources, path));
    });

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // A request for help arrives here as well, and exits with 0.
        return app.exit(error);
    }
    return 0;
} catch (const std::exception& error) {
    fmt::print(stderr, "error: {}\n", error.what());
    return 1;
}
