#include "engine/device/linux_device.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

#include <arpa/inet.h>
#include <fmt/format.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <openssl/sha.h>
#include <spawn.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/base/numbers.h"
#include "engine/base/text/text.h"
#include "engine/io/url.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kApplicationName = "tolvane";
constexpr const char* kOwnProgram = "/proc/self/exe";
constexpr std::int64_t kMegabyte = 1 << 20;
/// A program that we start gets the standard streams only: it would keep our connections open.
constexpr int kFirstPrivateDescriptor = 3;

/// Empty when the file is missing or cannot be read: which of them exist differs between machines.
std::string ReadSystemFile(const Path& path) {
    try {
        return std::string(Trim(ReadTextFile(path)));
    } catch (const IoError&) {
        return {};
    }
}

/// The rest of the first line of the form "KEY: value" or "KEY=value".
std::string FindField(std::string_view text, std::string_view key) {
    for (const std::string& line : Split(text, "\n")) {
        const std::size_t separator = line.find_first_of(":=");
        if (separator != line.npos && Trim(line.substr(0, separator)) == key) {
            return ReplaceAll(Trim(line.substr(separator + 1)), "\"", "");
        }
    }
    return {};
}

/// Without the unit that may follow it; 0 when there is none.
double LeadingNumber(std::string_view text) {
    return TryParse<double>(text.substr(0, text.find(' '))).value_or(0);
}

std::string FolderText(const Path& folder) {
    std::string text = fs::absolute(folder).lexically_normal();
    if (text.size() > 1 && text.ends_with('/')) {
        text.pop_back();
    }
    return text;
}

Path EnvironmentFolder(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value == '/' ? value : "";
}

Path DefaultDataFolder() {
    const Path data_home = EnvironmentFolder("XDG_DATA_HOME");
    return (data_home.empty() ? EnvironmentFolder("HOME") / ".local/share" : data_home) / kApplicationName;
}

/// The machine's own id must stay on the machine, so only a salted digest of it is handed out.
std::string UniqueId(std::string_view machine_id) {
    constexpr std::size_t kIdBytes = 16;
    const std::string salted = Format("{0}:{1}", kApplicationName, machine_id);
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(AsBytes(salted).data(), salted.size(), digest);
    return fmt::format("{:02x}", fmt::join(digest, digest + kIdBytes, ""));
}

int ProcessorMegahertz(const Path& root) {
    const double kilohertz =
        LeadingNumber(ReadSystemFile(root / "sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq"));
    return RoundToInt(kilohertz > 0
                          ? kilohertz / 1000
                          : LeadingNumber(FindField(ReadSystemFile(root / "proc/cpuinfo"), "cpu MHz")));
}

struct Interface {
    std::string name;
    /// Empty when the address is not IPv4.
    std::string ipv4;
};

/// One entry for each address of each interface that is connected to something.
std::vector<Interface> ConnectedInterfaces() {
    ifaddrs* first = nullptr;
    if (getifaddrs(&first) != 0) {
        return {};
    }
    const std::unique_ptr<ifaddrs, decltype(&freeifaddrs)> owner(first, &freeifaddrs);
    std::vector<Interface> interfaces;
    for (const ifaddrs* each = first; each; each = each->ifa_next) {
        if (!each->ifa_addr || !(each->ifa_flags & IFF_RUNNING) || (each->ifa_flags & IFF_LOOPBACK)) {
            continue;
        }
        if (each->ifa_addr->sa_family == AF_INET) {
            char text[INET_ADDRSTRLEN] = {};
            inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(each->ifa_addr)->sin_addr, text,
                      sizeof text);
            interfaces.push_back({each->ifa_name, text});
        } else if (each->ifa_addr->sa_family == AF_INET6) {
            interfaces.push_back({each->ifa_name, ""});
        }
    }
    return interfaces;
}

/// Replaces the process with a new run of the same command line.
void ExecuteAnew() {
    std::error_code error;
    const Path program = fs::read_symlink(kOwnProgram, error);
    std::string command_line = ReadSystemFile("/proc/self/cmdline");
    std::vector<char*> arguments;
    for (std::size_t at = 0; at < command_line.size(); at += std::string_view(arguments.back()).size() + 1) {
        arguments.push_back(&command_line[at]);
    }
    arguments.push_back(nullptr);
    std::fflush(nullptr);
    close_range(kFirstPrivateDescriptor, ~0U, CLOSE_RANGE_CLOEXEC);
    execv(program.c_str(), arguments.data());
    std::perror("cannot restart");
}

}  // namespace

Path LinuxDevice::DefaultPackageFolder() {
    std::error_code ignored;
    return fs::read_symlink(kOwnProgram, ignored).parent_path() / "package";
}

LinuxDevice::LinuxDevice() : LinuxDevice(Options()) {}

LinuxDevice::LinuxDevice(const Options& options) : m_system_root(options.system_root) {
    m_folders.persistent_data = FolderText(options.data.empty() ? DefaultDataFolder() : options.data);
    m_folders.packaged_data = FolderText(options.package.empty() ? DefaultPackageFolder() : options.package);
    m_folders.streaming_assets = m_folders.packaged_data;
}

const DeviceFacts& LinuxDevice::Facts() const {
    if (m_facts) {
        return *m_facts;
    }
    utsname system{};
    uname(&system);
    const auto read = [this](const char* name) { return ReadSystemFile(m_system_root / name); };
    const std::string model = read("sys/class/dmi/id/product_name");
    const std::string machine_id = read("etc/machine-id");
    const std::string distribution = FindField(read("etc/os-release"), "PRETTY_NAME");
    const double graphics_bytes = LeadingNumber(read("sys/class/drm/card0/device/mem_info_vram_total"));
    m_facts = DeviceFacts{
        .model = model.empty() ? "PC" : model,
        .name = system.nodename,
        .type = DeviceType::Desktop,
        .unique_id = UniqueId(machine_id.empty() ? system.nodename : machine_id),
        .operating_system = std::string(Trim(Format("Linux {0} {1}", system.release, distribution))),
        .processor_megahertz = ProcessorMegahertz(m_system_root),
        .memory_megabytes = static_cast<int>(Memory().total / kMegabyte),
        .graphics_memory_megabytes = Truncate(graphics_bytes / kMegabyte),
    };
    return *m_facts;
}

Capacity LinuxDevice::Memory() const {
    const std::string report = ReadSystemFile(m_system_root / "proc/meminfo");
    const auto bytes = [&](std::string_view key) {
        return Truncate<std::int64_t>(LeadingNumber(FindField(report, key)) * 1024);
    };
    return {bytes("MemTotal"), bytes("MemAvailable")};
}

Capacity LinuxDevice::Storage() const {
    Path folder = m_folders.persistent_data;
    while (!FolderExists(folder) && folder.has_relative_path()) {
        folder = folder.parent_path();
    }
    std::error_code error;
    const fs::space_info space = fs::space(folder, error);
    if (error) {
        return {};
    }
    return {static_cast<std::int64_t>(space.capacity), static_cast<std::int64_t>(space.available)};
}

float LinuxDevice::BatteryLevel() const {
    std::error_code ignored;
    for (const Path& supply : fs::directory_iterator(m_system_root / "sys/class/power_supply", ignored)) {
        // The batteries of mice and the like have the scope "Device".
        if (ReadSystemFile(supply / "type") == "Battery" && ReadSystemFile(supply / "scope") != "Device") {
            return static_cast<float>(LeadingNumber(ReadSystemFile(supply / "capacity")) / 100);
        }
    }
    return -1;
}

Reachability LinuxDevice::GetReachability() const {
    Reachability best = Reachability::NotReachable;
    for (const Interface& each : ConnectedInterfaces()) {
        const bool is_modem = each.name.starts_with("ww");
        best = std::max(best, is_modem ? Reachability::CarrierNetwork : Reachability::LocalNetwork);
    }
    return best;
}

std::string LinuxDevice::IpAddress() const {
    for (const Interface& each : ConnectedInterfaces()) {
        if (!each.ipv4.empty()) {
            return each.ipv4;
        }
    }
    return "127.0.0.1";
}

void LinuxDevice::OpenUrl(std::string_view url) {
    if (!IsWebUrl(url)) {
        LogWarning("'{0}' is not opened: it is not a web address", url);
        return;
    }
    std::string program = "xdg-open";
    std::string address(url);
    char* const arguments[] = {program.data(), address.data(), nullptr};
    pid_t child = 0;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclosefrom_np(&actions, kFirstPrivateDescriptor);
    const int error = posix_spawnp(&child, program.c_str(), &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        LogWarning("cannot open '{0}': {1}", url, std::generic_category().message(error));
        return;
    }
    // The opener may live as long as the browser does.
    std::thread([child] { waitpid(child, nullptr, 0); }).detach();
}

void LinuxDevice::RestartOnExit() {
    static std::once_flag once;
    std::call_once(once, [] { std::atexit(ExecuteAnew); });
}

}  // namespace engine
