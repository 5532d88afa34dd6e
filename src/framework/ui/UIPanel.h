// The bases of the passive pieces of a screen, and the filling of lists from a hidden template.
#pragma once

#include <vector>

#include "engine/ui/Canvas.h"
#include "framework/ui/UIReactor.h"

namespace loam {

// A visible copy of a hidden template, placed last under the same parent.
template <std::derived_from<UIElement> T>
T& CreateFromTemplate(const T& source) {
    T& copy = Clone(source, source.GetObject().Parent());
    copy.GetObject().SetLocalScale(Vec3(1));
    copy.SetVisible(true);
    return copy;
}

// Both serve panels and buttons alike.
template <class T>
T& AddPanel(const std::type_identity_t<T>& source, std::vector<Handle<T>>& list) {
    T& copy = CreateFromTemplate(source);
    list.push_back(&copy);
    return copy;
}

template <class T>
void RemovePanels(std::vector<Handle<T>>& list) {
    for (const Handle<T>& entry : std::exchange(list, {}))
        if (entry) entry->GetObject().Destroy();
}

class UIPanel : public UIElement {
public:
    virtual void Show() { SetVisible(true); }
    virtual void Hide() { SetVisible(false); }
};

// Fades through the AlphaGroup on its object; without one it stays opaque.
class UIAlphaPanel : public UIPanel {
public:
    AlphaGroup* CanvasGroup() const { return GetObject().Get<AlphaGroup>(); }
    float Alpha() const;
    void SetAlpha(float alpha);
};

}  // namespace loam
