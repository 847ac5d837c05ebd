#include "datafile/register_preload.h"

#include "datafile/thread_heap.h"

#include <algorithm>
#include <cstdint>
#include <system_error>
#include <utility>

RegisterPreload::RegisterPreload(std::filesystem::path path, DamagedFileCopy copy,
                                 ReadFunction read, AfterRead afterRead)
    : m_path(std::move(path)), m_copy(copy), m_read(std::move(read)) {
    try {
        // The thread reads copies of what it needs, never this object.
        m_result = std::async(std::launch::async, [path = m_path, copy, read = m_read,
                                                   afterRead = std::move(afterRead)] {
            Result result;
            try {
                // The register takes somewhat more memory than its file
                // (about 1.4 times): room for it, made in a few steps.
                std::error_code sizeError;
                const std::uintmax_t fileBytes = std::filesystem::file_size(path, sizeError);
                if (!sizeError) {
                    ReserveThreadHeap(static_cast<std::size_t>(
                        std::min<std::uintmax_t>(fileBytes / 2 * 3, SIZE_MAX)));
                }
                LoadDataFile(path, result.vehicles, copy, read);
            } catch (...) {
                result.error = std::current_exception();
                return result;
            }
            if (afterRead) {
                try {
                    afterRead(result.vehicles);
                } catch (...) {
                    // Only something made ahead: whoever wanted it makes it later.
                }
            }
            return result;
        });
    } catch (const std::system_error&) {
        // No thread: TakeInto reads the file itself.
    }
}

void RegisterPreload::TakeInto(VehicleArray& vehicles) {
    if (!m_result.valid()) {
        LoadDataFile(m_path, vehicles, m_copy, m_read);
        return;
    }
    Result result = m_result.get();
    vehicles = std::move(result.vehicles);
    if (result.error) {
        std::rethrow_exception(result.error);
    }
}
