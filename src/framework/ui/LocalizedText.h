// Keeps the label on its object showing a text of the current language. An unknown key is an error of the layout.
// Code that wants to write the label itself needs a label without a key. A caption set along a side (`upright`) keeps
// its authored quarter turn in languages written in letters; in Chinese and Japanese its characters stand upright, one
// above the other, in the same place.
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

    LOAM_FIELDS(Component, m_Key, m_NoBreak, m_Upright)

protected:
    void Enabled() override { Refresh(); }
    void LateTick() override;

private:
    void Refresh();
    // Stands the text upright, or gives the object its authored turn and size back.
    std::string SetUpright(std::string text, bool isUpright);

    Key m_Key;
    bool m_NoBreak = false, m_Upright = false;
    // As authored, taken when the caption is first stood upright.
    std::optional<std::pair<Quat, Vec2>> m_Turned;
    std::optional<AppRes::Language> m_Shown;
};

}  // namespace loam
