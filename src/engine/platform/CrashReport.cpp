#include "engine/platform/CrashReport.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <memory>
#include <typeinfo>
#include <utility>

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/Strings.h"

// The address sanitizer reports a fatal signal itself, with more than this report could say, so under it the game
// leaves the signals to it.
#if !defined(__SANITIZE_ADDRESS__)
#define LOAM_CATCHES_SIGNALS 1
#endif

namespace loam::CrashReport {
namespace {

// What a signal handler may touch is made ready before: it allocates nothing, and writes with the system's calls only.
constexpr size_t MostFrames = 48;
// Past this the file is begun anew, so that it stays small enough to send.
constexpr off_t MostFileBytes = 64 << 10;

std::array<char, 4096> g_Path{};
std::array<char, 128> g_Title{};
std::string* g_Home = nullptr;
// Whether a report is being written, or has been: 0 none, 1 being written, 2 written.
std::atomic<int> g_State{0};

// A report put together in place.
class Text {
public:
    void Add(std::string_view text) {
        const size_t count = std::min(text.size(), m_Bytes.size() - m_Size);
        std::memcpy(m_Bytes.data() + m_Size, text.data(), count);
        m_Size += count;
    }
    void Add(const char* text) { Add(std::string_view(text ? text : "")); }
    void AddNumber(std::uintmax_t value, unsigned base = 10, int digits = 1) {
        std::array<char, 32> reversed{};
        int count = 0;
        do {
            reversed[count++] = "0123456789abcdef"[value % base];
            value /= base;
        } while (value > 0 || count < digits);
        while (count > 0) Add(std::string_view(&reversed[--count], 1));
    }
    void AddAddress(std::uintptr_t value) {
        Add("0x");
        AddNumber(value, 16);
    }
    std::string_view View() const { return {m_Bytes.data(), m_Size}; }
    void Clear() { m_Size = 0; }

private:
    std::array<char, 8192> m_Bytes{};
    size_t m_Size = 0;
};

// "2024-05-15 12:00:00 UTC", from the days since 1970 by the civil calendar.
void AddTime(Text& text) {
    const std::int64_t seconds = std::time(nullptr), days = seconds / 86400, ofDay = seconds % 86400;
    const std::int64_t shifted = days + 719468, era = shifted / 146097, dayOfEra = shifted - era * 146097;
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;
    const std::int64_t day = dayOfYear - (153 * monthFromMarch + 2) / 5 + 1;
    const std::int64_t month = monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9;
    text.AddNumber(static_cast<std::uintmax_t>(yearOfEra + era * 400 + (month <= 2)), 10, 4);
    const std::pair<const char*, std::int64_t> parts[] = {
        {"-", month}, {"-", day}, {" ", ofDay / 3600}, {":", ofDay / 60 % 60}, {":", ofDay % 60}};
    for (const auto& [mark, value] : parts) {
        text.Add(mark);
        text.AddNumber(static_cast<std::uintmax_t>(value), 10, 2);
    }
    text.Add(" UTC");
}

// Each call as its file's name and the offset in it: the folders where they lie are the player's own.
void AddCalls(Text& text) {
    std::array<void*, MostFrames> frames{};
    const int count = ::backtrace(frames.data(), static_cast<int>(frames.size()));
    for (int i = 0; i < count; ++i) {
        text.Add("  #");
        text.AddNumber(static_cast<std::uintmax_t>(i));
        text.Add(" ");
        const auto address = reinterpret_cast<std::uintptr_t>(frames[i]);
        Dl_info info{};
        if (::dladdr(frames[i], &info) != 0 && info.dli_fname && *info.dli_fname) {
            const char* slash = std::strrchr(info.dli_fname, '/');
            text.Add(slash ? slash + 1 : info.dli_fname);
            text.Add("+");
            text.AddAddress(address - reinterpret_cast<std::uintptr_t>(info.dli_fbase));
        } else {
            text.AddAddress(address);
        }
        text.Add("\n");
    }
}

void WriteAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;
        bytes.remove_prefix(static_cast<size_t>(written));
    }
}

void Send(const Text& text) {
    WriteAll(STDERR_FILENO, text.View());
    if (g_Path[0] == '\0') return;
    const int file = ::open(g_Path.data(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (file < 0) return;
    struct stat status {};
    if (::fstat(file, &status) == 0 && status.st_size > MostFileBytes) (void)::ftruncate(file, 0);
    WriteAll(file, text.View());
    ::fsync(file);
    ::close(file);
}

// Gives the report once. Whoever comes second waits a while for the first to end the process.
void Report(std::string_view what, bool withCalls) {
    int none = 0;
    if (!g_State.compare_exchange_strong(none, 1)) {
        for (int i = 0; i < 200 && g_State.load() == 1; ++i) {
            const timespec pause{0, 10'000'000};
            ::nanosleep(&pause, nullptr);
        }
        return;
    }
    // Static, since the stack may be the one that ran out.
    static Text text;
    text.Clear();
    text.Add(g_Title.data());
    text.Add(" stopped at ");
    AddTime(text);
    text.Add(": ");
    text.Add(what);
    text.Add("\n");
    if (withCalls) AddCalls(text);
    text.Add("\n");
    Send(text);
    g_State.store(2);
}

#if defined(LOAM_CATCHES_SIGNALS)
constexpr std::array FatalSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
// A crash from a stack that has run out needs a stack of its own to report on.
alignas(16) std::array<char, 64 << 10> g_SignalStack{};

const char* SignalName(int signal, int code) {
    switch (signal) {
        case SIGSEGV: return "SIGSEGV, a bad access to memory";
        case SIGBUS: return "SIGBUS, a bad access to memory";
        case SIGFPE: return code == FPE_INTDIV ? "SIGFPE, an integer division by zero" : "SIGFPE, an arithmetic fault";
        case SIGILL: return "SIGILL, a bad instruction";
        case SIGABRT: return "SIGABRT, an abort";
        default: return "a fatal signal";
    }
}

void OnSignal(int signal, siginfo_t* info, void*) {
    // Once the program itself has said why it stops, the abort that follows adds nothing.
    if (g_State.load() != 2) {
        static Text what;
        what.Clear();
        what.Add("signal ");
        what.AddNumber(static_cast<std::uintmax_t>(signal));
        what.Add(" (");
        what.Add(SignalName(signal, info ? info->si_code : 0));
        // A signal that the system raised for a fault tells where; one that a process sent holds its sender there.
        if (info && info->si_code > 0 && signal != SIGABRT) {
            what.Add(" at ");
            what.AddAddress(reinterpret_cast<std::uintptr_t>(info->si_addr));
        }
        what.Add(")");
        Report(what.View(), true);
    }
    // The handler has been reset: the signal, raised again, ends the process as it would have without it.
    ::raise(signal);
}
#endif

std::string WithoutHome(std::string text) {
    return g_Home && g_Home->size() > 1 ? ReplaceAll(text, *g_Home, "~") : text;
}

std::string CurrentExceptionName() {
    const std::type_info* type = abi::__cxa_current_exception_type();
    if (!type) return "";
    int status = 0;
    const std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(type->name(), nullptr, nullptr, &status),
                                                          std::free);
    return status == 0 && readable ? readable.get() : type->name();
}

[[noreturn]] void OnTerminate() {
    std::string what = "std::terminate was called with no exception";
    if (const std::exception_ptr current = std::current_exception()) {
        what = "an exception that nothing caught: " + CurrentExceptionName();
        try {
            std::rethrow_exception(current);
        } catch (const std::exception& error) {
            what += ": " + WithoutHome(error.what());
        } catch (...) {
        }
    }
    Report(what, true);
    std::abort();
}

template <size_t N>
void CopyTo(std::array<char, N>& to, std::string_view from) {
    const size_t count = std::min(from.size(), N - 1);
    std::memcpy(to.data(), from.data(), count);
    to[count] = '\0';
}

}  // namespace

void Install(std::string_view title, const std::string& dataFolder) {
    CopyTo(g_Title, title);
    CopyTo(g_Path, dataFolder.empty() ? std::string() : dataFolder + "/" + std::string(FileName));
    static bool isInstalled = false;
    if (std::exchange(isInstalled, true)) return;
    const char* home = std::getenv("HOME");
    g_Home = new std::string(home ? home : "");
    // The first backtrace loads what it needs, which a signal handler must not.
    std::array<void*, 1> warm{};
    ::backtrace(warm.data(), 1);

#if defined(LOAM_CATCHES_SIGNALS)
    const stack_t stack{.ss_sp = g_SignalStack.data(), .ss_flags = 0, .ss_size = g_SignalStack.size()};
    ::sigaltstack(&stack, nullptr);
    struct sigaction action {};
    action.sa_sigaction = OnSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (const int signal : FatalSignals) ::sigaction(signal, &action, nullptr);
#endif
    std::set_terminate(OnTerminate);
}

void Write(std::string_view what, bool withCalls) {
    Report(WithoutHome(std::string(what)), withCalls);
}

}  // namespace loam::CrashReport
