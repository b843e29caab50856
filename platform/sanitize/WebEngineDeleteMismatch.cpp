// Linked into every executable of a sanitizer build, and only there.
//
// QtWebEngine's core library, which is not built with the sanitizers, frees some objects with a
// sized delete that names a size other than the allocated one. AddressSanitizer reports that as
// "new-delete-type-mismatch", and its suppression files cannot name that kind of report. This
// sized delete, which takes precedence over the sanitizer's own, hands the deletes that come
// from that one library to the unsized delete, which checks everything but the size; every
// other caller reaches the sanitizer's sized delete unchanged.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <dlfcn.h>
#include <link.h>
#include <new>

namespace {

const char kLibrary[] = "libQt6WebEngineCore.so";

struct Range {
    std::uintptr_t begin = 0;
    std::uintptr_t end = 0;
};

int findLibrary(dl_phdr_info* info, size_t, void* data) {
    if (!info->dlpi_name || !std::strstr(info->dlpi_name, kLibrary))
        return 0;
    auto* range = static_cast<Range*>(data);
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& segment = info->dlpi_phdr[i];
        if (segment.p_type != PT_LOAD || !(segment.p_flags & PF_X))
            continue;
        const std::uintptr_t begin = info->dlpi_addr + segment.p_vaddr;
        const std::uintptr_t end = begin + segment.p_memsz;
        if (range->begin == 0 || begin < range->begin)
            range->begin = begin;
        if (end > range->end)
            range->end = end;
    }
    return 1;
}

// The library is a start-up dependency of every executable that uses it, so one look suffices.
const Range& webEngineCode() {
    static const Range range = [] {
        Range r;
        dl_iterate_phdr(findLibrary, &r);
        return r;
    }();
    return range;
}

bool fromWebEngine(const void* caller) {
    const auto address = reinterpret_cast<std::uintptr_t>(caller);
    const Range& range = webEngineCode();
    return address >= range.begin && address < range.end;
}

using SizedDelete = void (*)(void*, std::size_t) noexcept;

SizedDelete next(const char* symbol) {
    return reinterpret_cast<SizedDelete>(dlsym(RTLD_NEXT, symbol));
}

} // namespace

void operator delete(void* pointer, std::size_t size) noexcept {
    if (fromWebEngine(__builtin_return_address(0))) {
        ::operator delete(pointer);
        return;
    }
    static const SizedDelete sanitizers = next("_ZdlPvm");
    sanitizers(pointer, size);
}

void operator delete[](void* pointer, std::size_t size) noexcept {
    if (fromWebEngine(__builtin_return_address(0))) {
        ::operator delete[](pointer);
        return;
    }
    static const SizedDelete sanitizers = next("_ZdaPvm");
    sanitizers(pointer, size);
}
