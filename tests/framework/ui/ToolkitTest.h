// A canvas with one shown view on it, and a finger.
#pragma once

#include <fmt/core.h>
#include <gmock/gmock.h>

#include "engine/audio/Audio.h"
#include "framework/core/AppAudio.h"
#include "framework/core/AppText.h"
#include "framework/ui/UIView.h"
#include "support/EngineTest.h"
#include "support/TestPointer.h"

namespace loam {

template <class Base = EngineTest>
class ToolkitTest : public Base {
protected:
    // Longer than a transition or a blink, and than one after the other.
    void Settle() { this->RunFor(0.5f); }

    void Tap(ScreenSpot spot) {
        m_Finger.Tap(spot);
        Settle();
    }

    // Adds an object to the view.
    template <class T = Object>
    T& Add(std::string_view xml) {
        Object& object = this->Spawn(xml, &m_View.GetObject());
        this->Step();
        if constexpr (std::same_as<T, Object>)
            return object;
        else
            return *object.Get<T>();
    }

    template <class T>
    T& AddPopup(std::string_view name) {
        return Add<T>(fmt::format(R"(<Object use="Layouts/Popups/{}"/>)", name));
    }

    // Throws when there is no such node or component.
    template <class T>
    T& Part(std::string_view path) {
        const Handle<Object> object = m_Canvas.Find(path);
        return *Handle<T>(object->Get<T>());
    }

    // Adds the word to m_Log.
    auto Note(std::string word) {
        return [this, word] { m_Log.push_back(word); };
    }
    std::vector<std::string> TakeLog() { return std::exchange(m_Log, {}); }

    void LogSounds() {
        AppRes::InitAudio();
        this->Step(2);
        Audio::OnPlay().Add(m_Canvas, [this](const std::string& name) {
            if (name != AppRes::ToResource(AppRes::Sound::Focus)) m_Log.push_back(name.substr(name.rfind('/') + 1));
        });
    }

    Object& m_Canvas = this->Spawn(R"(
        <Object>
          <Canvas/>
          <Object name="view" anchor="stretch"><UIBaseView/><UIReactionController/></Object>
        </Object>)");
    UIView& m_View = *m_Canvas.GetInChildren<UIView>();
    TestPointer m_Finger{[this] { this->Step(); }};
    std::vector<std::string> m_Log;
};

}  // namespace loam
