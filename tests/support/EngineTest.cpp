/*
 * Runs an engine on a temporary data folder and on a clock read from m_UnixSeconds, which Step
 * moves on before each frame. Restart replaces the engine but keeps the folder, the clock and the
 * errors gathered so far. Errors still held at the end fail the test.
 */
#include "support/EngineTest.h"

#include <cstdlib>
#include <filesystem>

#include "engine/resources/Resources.h"
#include "engine/scene/Component.h"
#include "engine/scene/Templates.h"

namespace loam {

namespace fs = std::filesystem;

EngineTest::EngineTest() {
    m_Environment.dataFolder = fs::temp_directory_path() / "loamtassel-test-XXXXXX";
    // mkdtemp writes the unique name over the six X's in place, so dataFolder itself then holds
    // the real path.
    if (!::mkdtemp(m_Environment.dataFolder.data())) throw std::runtime_error("cannot make a data folder");
    m_Environment.resourceFolder = fs::canonical("/proc/self/exe").parent_path() / "resources";
    m_Environment.wallClock = [this] { return static_cast<std::int64_t>(m_UnixSeconds * 1000); };
    m_Environment.onError = [this](std::string_view message) { m_Errors.emplace_back(message); };
    Restart();
}

EngineTest::~EngineTest() {
    // The engine goes first, so that errors raised while it shuts down are still reported below.
    m_Engine.reset();
    for (const std::string& error : m_Errors) ADD_FAILURE() << "escaped exception: " << error;
    std::error_code ignored;
    fs::remove_all(m_Environment.dataFolder, ignored);
}

void EngineTest::Restart() {
    m_Engine.reset();
    m_Engine.emplace(m_Environment);
    // The decks are made of the battle's components, which the tests of the layers below it do not link.
    if (FindComponentFactory("StageField")) return;
    for (const char* decks : {"Prefabs/Areas", "Prefabs/Characters", "Prefabs/Equips", "Prefabs/Units"})
        for (const std::string& name : Resources::List(decks)) Resources::Overlay(name, std::nullopt);
}

void EngineTest::Step(int frames, float seconds) {
    for (int i = 0; i < frames; ++i) {
        m_UnixSeconds += seconds;
        m_Engine->Step(seconds);
    }
}

void EngineTest::RunFor(float seconds) {
    // Rounded, as a quotient just under a whole number would otherwise lose a frame: half a second
    // gives 30.
    Step(static_cast<int>(std::lround(seconds / FrameTime)));
}

Object& EngineTest::Spawn(std::string_view xml, Object* parent) {
    Object& source = Templates::Build(DataNode::Parse(xml, "test.xml"));
    // What Build returns is only the pattern; the clone lives on in the scene or under the parent.
    Object& copy = source.Clone(parent);
    source.Destroy();
    return copy;
}

}  // namespace loam
