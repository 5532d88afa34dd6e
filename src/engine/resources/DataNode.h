// An XML element of the game's content. Every element and attribute remembers where it was written, so that a fault
// is reported with its file and line even after templates have been merged.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace loam {

struct SourcePlace {
    std::string file;
    int line = 0;

    // Throws a ContentError "file:line: message".
    [[noreturn]] void Fail(std::string_view message) const;
};

struct DataNode {
    struct Attribute {
        std::string name, value;
        SourcePlace place;
    };

    std::string tag;
    SourcePlace place;
    std::vector<Attribute> attributes;
    std::vector<DataNode> children;

    // Both throw ContentError: for malformed XML, and Load also for a missing resource.
    static DataNode Parse(std::string_view xml, const std::string& file);
    static DataNode Load(std::string_view resource);

    const Attribute* Find(std::string_view name) const;
    // The attribute's value; empty when it is absent.
    std::string_view Get(std::string_view name) const;
    void Set(Attribute attribute);
    void Erase(std::string_view name);
};

}  // namespace loam
