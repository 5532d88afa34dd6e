// The fixture of every test that needs a running engine: a fresh one with the packed resources, an empty data folder
// and a virtual clock. An escaped exception fails the test unless the test takes it with TakeErrors.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/scene/Object.h"

namespace loam {

class EngineTest : public testing::Test {
protected:
    static constexpr float FrameTime = 1 / 60.f;

    EngineTest();
    ~EngineTest() override;

    // Ends the run and starts another on the same data folder.
    void Restart();
    void Step(int frames = 1, float seconds = FrameTime);
    void RunFor(float seconds);
    // Builds a living object from XML, in the active scene unless a parent is given.
    Object& Spawn(std::string_view xml, Object* parent = nullptr);
    std::vector<std::string> TakeErrors() { return std::exchange(m_Errors, {}); }

    // The wall clock, which frames move on. It starts on Wednesday 15 May 2024 at noon, UTC.
    double m_UnixSeconds = 1715774400;
    // What the next Restart starts the engine with; Env() is the running engine's.
    Environment m_Environment;
    std::optional<Engine> m_Engine;

private:
    std::vector<std::string> m_Errors;
};

}  // namespace loam
