// Keeps the label on its object showing a text of the current language. An unknown key is an error of the layout.
// Code that wants to write the label itself needs a label without a key.
#pragma once

#include <optional>

#include "engine/scene/Object.h"
#include "framework/core/AppRes.h"

namespace loam {

class LocalizedText : public Component {
public:
    // A key of the language files, or empty for none.
    struct Key {
        static Key Parse(std::string_view name);
        std::string name;
    };

    void SetKey(AppRes::Str key);

    LOAM_FIELDS(Component, m_Key, m_NoBreak)

protected:
    void Enabled() override { Refresh(); }
    void LateTick() override;

private:
    void Refresh();

    Key m_Key;
    bool m_NoBreak = false;
    std::optional<AppRes::Language> m_Shown;
};

}  // namespace loam
