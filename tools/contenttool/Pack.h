// Turns the sources of assets/ and config/ into the resource folder that the game reads.
#pragma once

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace loam {

namespace fs = std::filesystem;

// One run of the packer. Resources that no step has written or kept by the end are deleted. Steps report a fault in
// the sources by throwing ContentError.
class Packer {
public:
    Packer(fs::path project, fs::path output);

    const fs::path& Project() const { return m_Project; }
    // The files with that extension in and below a folder of the project, sorted.
    std::vector<fs::path> Sources(const fs::path& folder, std::string_view extension) const;
    static std::string Read(const fs::path& file);

    // Writes a file of the resource folder, unless it has that content already.
    void Write(const fs::path& resource, std::string_view content);
    // Runs a slow step only when its fingerprint differs from last time, and otherwise keeps what it wrote then.
    void Cached(const std::string& step, std::string_view fingerprint, const std::function<void()>& run);
    void DeleteLeftovers() const;

private:
    fs::path m_Project, m_Output;
    std::vector<fs::path> m_Written;
};

void PackCopies(Packer& packer);
void PackFonts(Packer& packer);
// Encrypts the master tables with the key that config/app.json gives.
void PackMasters(Packer& packer);
// Atlases and rig templates from assets/art/.
void PackArt(Packer& packer);

// The file of the project that a resource is made from, for messages.
std::string SourceOf(std::string_view resource);

// Runs every step.
void Pack(const fs::path& project, const fs::path& output);

}  // namespace loam
