// Reads the input as a branch file. Whatever could be read must write out as
// text that reads back to the same branch with nothing left unread.
#include <cstdint>
#include <cstdlib>

#include "platform/registry/reg_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const RegTextRead first = ReadRegText({data, size}, CURRENT_USER_ROOT);
    const std::string text = WriteRegText(first.branch, CURRENT_USER_ROOT);
    if (text.size() > MAX_REG_FILE_BYTES) return 0;  // never written: the store refuses it
    const RegTextRead second =
        ReadRegText({reinterpret_cast<const uint8_t*>(text.data()), text.size()}, CURRENT_USER_ROOT);
    if (!second.problem.empty() || !(second.branch == first.branch)) std::abort();
    return 0;
}
