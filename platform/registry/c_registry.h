// The holder of one open registry key. Its user passes &hKey to
// Registry::CreateKey; the key is closed when the holder goes away, whichever
// way the user's code ends.
#pragma once

#include "platform/registry/registry.h"

class CRegistry {
public:
    explicit CRegistry(Registry& registry) : registry_(registry) {}
    virtual ~CRegistry() {
        if (hKey) registry_.CloseKey(hKey);
    }
    CRegistry(const CRegistry&) = delete;
    CRegistry& operator=(const CRegistry&) = delete;

    RegKey hKey;  // none while no key is open

private:
    Registry& registry_;
};
