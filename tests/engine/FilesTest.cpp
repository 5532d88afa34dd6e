#include <algorithm>
#include <csignal>
#include <filesystem>
#include <system_error>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/resources/Files.h"

namespace loam {
namespace {

namespace fs = std::filesystem;

class FilesTest : public testing::Test {
protected:
    FilesTest() {
        if (!::mkdtemp(m_Folder.data())) throw std::runtime_error("cannot make a folder");
        m_Folder += '/';
    }
    ~FilesTest() override {
        std::error_code ignored;
        fs::remove_all(m_Folder, ignored);
    }

    // The names in the folder that begin with `stem` and are not `stem` itself.
    std::vector<std::string> Beside(const std::string& stem) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_Folder))
            if (const std::string name = entry.path().filename(); name.starts_with(stem) && name != stem)
                names.push_back(name);
        std::ranges::sort(names);
        return names;
    }

    std::string m_Folder = fs::temp_directory_path() / "loamtassel-files-XXXXXX";
};

// Another copy of the game may be halfway through a write of the same file, and a symbolic link may have been put where
// a temporary file could go.
TEST_F(FilesTest, AWriteTouchesNoOtherTemporaryFileAndFollowsNoLink) {
    Files::WriteAtomically(m_Folder + "victim", "victim");
    fs::create_symlink(m_Folder + "victim", m_Folder + "slot.tmp");
    Files::WriteAtomically(m_Folder + "slot~theirs", "theirs");

    Files::WriteAtomically(m_Folder + "slot", "new");
    EXPECT_EQ(Files::Read(m_Folder + "slot"), "new");
    EXPECT_FALSE(fs::is_symlink(m_Folder + "slot"));
    EXPECT_EQ(Files::Read(m_Folder + "victim"), "victim");
    EXPECT_EQ(Beside("slot"), (std::vector<std::string>{"slot.tmp", "slot~theirs"}));

    // A folder in the file's place makes the rename fail, which leaves only the other writer's files behind.
    fs::create_directory(m_Folder + "blocked");
    Files::WriteAtomically(m_Folder + "blocked.tmp", "theirs");
    EXPECT_THROW(Files::WriteAtomically(m_Folder + "blocked", "new"), std::system_error);
    EXPECT_EQ(Files::Read(m_Folder + "blocked.tmp"), "theirs");
    EXPECT_EQ(Beside("blocked"), std::vector<std::string>{"blocked.tmp"});
}

// A kill in the middle of a write leaves its temporary file. Only such files of the one file named go, whatever else
// the player keeps beside it.
TEST_F(FilesTest, TheLeftoversOfCutWritesGoAndNothingElse) {
    const std::vector<std::string> leftovers = {"slot~Ab12yZ", "slot~000000"};
    const std::vector<std::string> kept = {"slot",        "slot~Ab12y",   "slot~Ab12yZ9",  "slot~Ab-2yZ",
                                           "slot~Ab12y.", "slot.aside-1", "slots~Ab12yZ",  "xslot~Ab12yZ",
                                           "slot~",       "other~Ab12yZ", "slot~Ab12yZ~b", "slot.tmp"};
    for (const auto& name : leftovers) Files::WriteAtomically(m_Folder + name, "cut");
    for (const auto& name : kept) Files::WriteAtomically(m_Folder + name, name);
    Files::WriteAtomically(m_Folder + "victim", "victim");
    fs::create_symlink(m_Folder + "victim", m_Folder + "slot~linkto");
    fs::create_directory(m_Folder + "slot~folder");

    Files::RemoveLeftovers(m_Folder + "slot");
    for (const auto& name : leftovers) EXPECT_FALSE(fs::exists(m_Folder + name)) << name;
    for (const auto& name : kept) EXPECT_EQ(Files::Read(m_Folder + name), name) << name;
    EXPECT_TRUE(fs::is_symlink(m_Folder + "slot~linkto"));
    EXPECT_EQ(Files::Read(m_Folder + "victim"), "victim");
    EXPECT_TRUE(fs::is_directory(m_Folder + "slot~folder"));
    // A folder that cannot be listed is no failure.
    Files::RemoveLeftovers(m_Folder + "missing/slot");
}

TEST_F(FilesTest, WritersAtTheSameTimeEachReplaceTheWholeFile) {
    constexpr int Writers = 3, Writes = 150;
    std::vector<pid_t> children;
    for (int writer = 0; writer < Writers; ++writer) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child > 0) {
            children.push_back(child);
            continue;
        }
        try {
            for (int i = 0; i < Writes; ++i) Files::WriteAtomically(m_Folder + "slot", std::string(4000, 'a' + writer));
        } catch (const std::system_error&) {
            ::_exit(1);
        }
        ::_exit(0);
    }
    for (const pid_t child : children) {
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const std::string content = Files::Read(m_Folder + "slot").value_or("");
    ASSERT_EQ(content.size(), 4000);
    EXPECT_EQ(content, std::string(4000, content[0]));
    EXPECT_TRUE(Beside("slot").empty());
}

TEST_F(FilesTest, ALockKeepsOutOthersUntilItsHolderEndsHoweverItEnds) {
    const std::string path = m_Folder + "running.lock";
    {
        Files::FileLock first, second;
        EXPECT_TRUE(first.TryLock(path));
        EXPECT_TRUE(first.IsHeld());
        EXPECT_FALSE(second.TryLock(path));
        EXPECT_FALSE(second.IsHeld());
    }
    EXPECT_TRUE(Files::FileLock().TryLock(path));

    int isLocked[2];
    ASSERT_EQ(::pipe(isLocked), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Files::FileLock lock;
        if (!lock.TryLock(path) || ::write(isLocked[1], "!", 1) != 1) ::_exit(1);
        for (;;) ::pause();
    }
    char mark = 0;
    ASSERT_EQ(::read(isLocked[0], &mark, 1), 1);
    EXPECT_FALSE(Files::FileLock().TryLock(path));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(isLocked[0]);
    ::close(isLocked[1]);
    // The file stays behind, but its lock has gone with the process.
    EXPECT_TRUE(fs::exists(path));
    Files::FileLock after;
    EXPECT_TRUE(after.TryLock(path));
    EXPECT_TRUE(after.IsHeld());
}

}  // namespace
}  // namespace loam
