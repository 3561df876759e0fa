#pragma once

#include <cstdint>
#include <string>

#include "core/lifetime/singleton.h"

namespace Helpers {

/// What the application's Java side knows of the phone. Elsewhere every figure is 0 and the id is empty.
class PhoneNativeHelperManager : public GameCore::Singleton<PhoneNativeHelperManager> {
public:
    // In bytes.
    std::int64_t GetROMTotalSpace() const { return Figure("GetROMTotalSpace"); }
    std::int64_t GetROMFreeSpace() const { return Figure("GetROMFreeSpace"); }
    std::int64_t GetRAMTotalSpace() const { return Figure("GetRAMTotalSpace"); }
    std::int64_t GetRAMFreeSpace() const { return Figure("GetRAMFreeSpace"); }

    std::string GetIMEI() const;

private:
    static std::int64_t Figure(std::string_view method);
};

}  // namespace Helpers
