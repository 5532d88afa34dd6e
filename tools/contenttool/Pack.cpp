/*
 * Fills the output folder from the project and removes what no step of the run has claimed. Each
 * step passes its resources to Write, or lets Cached keep those of an earlier run; both ways add
 * to one list of paths, which DeleteLeftovers compares with the files on disk. Deletion therefore
 * has to come after the last step. The table of plain copies serves in both directions: PackCopies
 * walks it from source to resource, and SourceOf from resource to source.
 */
#include "Pack.h"

#include <algorithm>
#include <fstream>

#include <fmt/core.h>

#include "engine/core/Errors.h"
#include "engine/core/Strings.h"
#include "engine/resources/Files.h"
#include "framework/core/AppConfig.h"

namespace loam {
namespace {

// Resources that are their source file, unchanged.
constexpr struct {
    std::string_view folder, extension, to;
} Copies[] = {
    {"config", ".json", ""},
    {"assets/settings", ".xml", ""},
    {"assets/templates", ".xml", ""},
    {"assets/layouts", ".xml", "Layouts"},
    {"assets/scenes", ".xml", "Scenes"},
    {"assets/clips", ".xml", "Clips"},
    {"assets/materials", ".xml", "Materials"},
    {"assets/shaders", ".glsl", "Shaders"},
    {"assets/sounds", ".ogg", "Sounds"},
    {"assets/lang", ".json", "Database/lang"},
    {"assets/scripts", ".txt", "Database/eventScripts"},
    {"assets/help", ".txt", "Help"},
    {"assets/pages", ".html", "Pages"},
    {"assets/pages", ".css", "Pages"},
};

void WriteFile(const fs::path& file, std::string_view content) {
    fs::create_directories(file.parent_path());
    std::ofstream stream(file, std::ios::binary);
    // The flush brings out a late write error here, as the stream's destructor would swallow it.
    if (!(stream << content).flush()) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace

Packer::Packer(fs::path project, fs::path output) : m_Project(std::move(project)), m_Output(std::move(output)) {}

std::vector<fs::path> Packer::Sources(const fs::path& folder, std::string_view extension) const {
    std::vector<fs::path> files;
    // With an error code, a folder that does not exist gives an empty list instead of an
    // exception.
    std::error_code missing;
    for (const auto& entry : fs::recursive_directory_iterator(m_Project / folder, missing))
        if (entry.path().extension() == extension) files.push_back(entry.path());
    std::ranges::sort(files);
    return files;
}

std::string Packer::Read(const fs::path& file) {
    auto content = Files::Read(file);
    if (!content) throw ContentError("cannot read " + file.string());
    return std::move(*content);
}

void Packer::Write(const fs::path& resource, std::string_view content) {
    // Noted even when the content is unchanged, or DeleteLeftovers would remove the file.
    m_Written.push_back(resource);
    if (Files::Read(m_Output / resource) != content) WriteFile(m_Output / resource, content);
}

void Packer::Cached(const std::string& step, std::string_view fingerprint, const std::function<void()>& run) {
    // The record holds the fingerprint's hash, then the step's files, a line each.
    const fs::path recordFile = fs::path(m_Output).concat("-cache") / step;
    const std::string hash = std::to_string(std::hash<std::string_view>()(fingerprint));
    const std::string record = Files::Read(recordFile).value_or("");
    const auto lines = Split(record, "\n");
    const auto exists = [&](std::string_view file) { return fs::exists(m_Output / file); };
    // Existence is tested too, so a resource deleted by hand makes the step run again.
    if (!lines.empty() && lines[0] == hash && std::all_of(lines.begin() + 1, lines.end(), exists)) {
        m_Written.insert(m_Written.end(), lines.begin() + 1, lines.end());
        return;
    }

    // If run throws halfway, an old record could later match its old fingerprint again while some
    // files are already new.
    fs::remove(recordFile);
    const size_t first = m_Written.size();
    run();
    std::string fresh = hash;
    for (size_t i = first; i < m_Written.size(); ++i) fresh += '\n' + m_Written[i].string();
    WriteFile(recordFile, fresh);
}

void Packer::DeleteLeftovers() const {
    const std::set<fs::path> wanted(m_Written.begin(), m_Written.end());
    // Collected first, as removing files during the walk leaves unspecified what the iterator
    // sees.
    std::vector<fs::path> leftovers;
    for (const auto& entry : fs::recursive_directory_iterator(m_Output))
        if (entry.is_regular_file() && !wanted.contains(entry.path().lexically_relative(m_Output)))
            leftovers.push_back(entry.path());
    for (const fs::path& file : leftovers) fs::remove(file);
}

void PackCopies(Packer& packer) {
    for (const auto& [folder, extension, to] : Copies)
        for (const fs::path& file : packer.Sources(folder, extension))
            packer.Write(to / file.lexically_relative(packer.Project() / folder), Packer::Read(file));
}

std::string SourceOf(std::string_view resource) {
    // These rows come before the general "Database/" case below: "Database/lang/ja" gives
    // "assets/lang/ja.json".
    for (const auto& [folder, extension, to] : Copies)
        if (!to.empty() && resource.starts_with(fmt::format("{}/", to)))
            return fmt::format("{}{}{}", folder, resource.substr(to.size()), extension);
    if (resource == AppConfig::ResourceName) return fmt::format("config/{}.json", resource);
    if (resource.starts_with("Rigs/")) return fmt::format("assets/art/rigs{}.svg", resource.substr(resource.find('/')));
    for (const std::string_view made : {"Atlases/", "Fonts/", "Database/"})
        if (resource.starts_with(made)) return std::string(resource);
    return fmt::format("assets/{}/{}.xml", resource.ends_with("Settings") ? "settings" : "templates", resource);
}

void Pack(const fs::path& project, const fs::path& output) {
    // From a wrong folder the source lists would be empty, and the old resources would be deleted
    // as leftovers.
    if (!fs::exists(project / "config/app.json"))
        throw std::runtime_error(project.string() + " has no config/app.json");
    fs::create_directories(output);
    // The canonical path needs an existing folder and has no trailing slash, which would put the
    // "-cache" folder inside the output.
    Packer packer(project, fs::canonical(output));
    // A fault in one of these three steps leaves before any deletion, so the resources of steps
    // not yet run stay.
    PackCopies(packer);
    PackArt(packer);
    PackFonts(packer);
    try {
        PackMasters(packer);
    } catch (const ContentError&) {
        // All else is up to date, so that a check can go on to its other faults.
        packer.DeleteLeftovers();
        throw;
    }
    packer.DeleteLeftovers();
}

}  // namespace loam
