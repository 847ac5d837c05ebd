#pragma once

#include "datafile/register_file.h"
#include "records/rec_dx.h"

#include <exception>
#include <filesystem>
#include <functional>
#include <future>

// The first read of a data file, made on a thread of its own while the
// program builds its window: reading a large register and starting the
// window's toolkit then take their time side by side, on two processors,
// rather than one after the other.
class RegisterPreload {
public:
    // What is made from a register read whole, on the reading thread, while
    // the register is still in that processor's caches.
    using AfterRead = std::function<void(const VehicleArray& vehicles)>;

    // Starts reading `path` as LoadDataFile(path, vehicles, copy, read) reads
    // into an empty register, then, once it has been read whole (not for a
    // damaged file or a failed read), runs `afterRead` on it there when
    // given; what that throws is dropped. When no thread can be started, the
    // read is made by TakeInto instead, and `afterRead` is not run.
    RegisterPreload(std::filesystem::path path, DamagedFileCopy copy, ReadFunction read,
                    AfterRead afterRead = {});
    RegisterPreload(const RegisterPreload&) = delete;
    RegisterPreload& operator=(const RegisterPreload&) = delete;
    // Waits for a read that was not taken, and drops it.
    ~RegisterPreload() = default;

    // Waits for the read (and `afterRead`) to end, then leaves `vehicles`, which must be empty,
    // exactly as LoadDataFile would have left them and throws what it would
    // have thrown: the vehicles read, those read before the damage of a
    // damaged file, or nothing for a file that could not be read.
    void TakeInto(VehicleArray& vehicles);

private:
    struct Result {
        VehicleArray vehicles;
        std::exception_ptr error;
    };

    std::filesystem::path m_path;
    DamagedFileCopy m_copy;
    ReadFunction m_read;
    std::future<Result> m_result; // not valid when no thread could be started
};
