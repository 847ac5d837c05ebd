#include "datafile/data_file_printer.h"

#include "datafile/data_file_open.h"
#include "datafile/full_file_name.h"
#include "datafile/register_file.h"
#include "datafile/visitor_failure.h"
#include "records/garagiona_error.h"
#include "records/rec_dx.h"

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <limits>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Reads the open file `fd` from `offset` up to `end`, wherever the other
// threads read the same descriptor.
ArchiveReadFunction ReadBetween(int fd, std::uint64_t offset, std::uint64_t end) {
    return [fd, offset, end](char* buffer, std::size_t size) mutable -> std::size_t {
        size = static_cast<std::size_t>(std::min<std::uint64_t>(size, end - offset));
        if (size == 0) {
            return 0;
        }
        for (;;) {
            const ssize_t got = ::pread(fd, buffer, size, static_cast<off_t>(offset));
            if (got >= 0) {
                offset += static_cast<std::uint64_t>(got);
                return static_cast<std::size_t>(got);
            }
            if (errno != EINTR) {
                throw ReadFailure{errno};
            }
        }
    };
}

// Runs a reading of the data file with its errors: a failed read becomes
// DataFileReadError, damage DamagedDataFileError; what a maker threw passes
// through as it was thrown.
template <typename Read> void WithDataFileErrors(const fs::path& path, const Read& read) {
    try {
        read();
    } catch (const VisitorFailure& failure) {
        std::rethrow_exception(failure.error);
    } catch (const ReadFailure& failure) {
        throw DataFileReadError(ReadErrorText(path, failure.error));
    } catch (const GaragionaError& error) {
        throw DamagedDataFileError(error.what(), error.Icon());
    }
}

// Whether `error` is the want of memory: of the text made (std::bad_alloc)
// or of the reading (its error with the exclamation sign).
bool OutOfMemory(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::bad_alloc&) {
        return true;
    } catch (const GaragionaError& failure) {
        return failure.Icon() == ErrorIcon::Exclamation;
    } catch (...) {
        return false;
    }
}

// The text of the records between two places of the file.
struct Segment {
    std::string text;
    // What stopped the text short, if anything.
    std::exception_ptr error;
    // Whether its last vehicle has no Tipo.
    bool endsBlank = false;
    bool done = false;
};

// One printing of one file: the check on the calling thread hands out the
// places where the text of a segment can be made; the threads make the
// segments in turn; the calling thread writes them in order once the check
// is done.
class SegmentedPrinting {
public:
    SegmentedPrinting(const fs::path& path, int fd, std::uint64_t size,
                      const DataFilePrinting& printing, std::uint64_t segmentBytes)
        : m_path(path), m_name(FullFileName(path)), m_fd(fd), m_size(size),
          m_segmentBytes(segmentBytes), m_printing(printing) {}

    void Run(unsigned threads) {
        Threads started(*this, threads);
        WithDataFileErrors(m_path, [&] {
            CheckArchive(ReadBetween(m_fd, 0, std::numeric_limits<std::uint64_t>::max()), m_size,
                         m_name, m_segmentBytes, [&](const ArchiveResumePoint& point) {
                             {
                                 // The slot of the segment the point ends is
                                 // made here, where the check turns a want
                                 // of memory into its error: the threads
                                 // take segments without allocating.
                                 const std::lock_guard lock(m_mutex);
                                 const bool ends = !m_points.empty();
                                 if (ends) {
                                     m_segments.emplace_back();
                                 }
                                 try {
                                     m_points.push_back(point);
                                 } catch (...) {
                                     if (ends) {
                                         m_segments.pop_back();
                                     }
                                     throw;
                                 }
                             }
                             m_work.notify_one();
                         });
        });
        std::size_t segments = 0;
        {
            const std::lock_guard lock(m_mutex);
            m_checked = true;
            // The check hands out the array's end last: one place more than
            // segments.
            segments = m_points.size() - 1;
        }
        m_work.notify_all();
        bool endsBlank = false;
        bool alone = started.Count() == 0;
        std::unique_ptr<RecordTextMaker> maker;
        for (std::size_t i = 0; i < segments; ++i) {
            Segment segment = alone ? Make(maker, i) : TakeMade(i);
            if (!alone && segment.error && OutOfMemory(segment.error)) {
                // A thread found no memory for its segment while the others
                // held theirs (a limit on the process's memory, say). The
                // threads end and their texts go; the calling thread makes
                // the rest one segment at a time, as with no threads.
                started.Stop();
                DropMadeTexts();
                alone = true;
                segment = Make(maker, i);
            }
            if (segment.error && OutOfMemory(segment.error)) {
                // Nothing of a segment without memory is written, so that a
                // printing that has written nothing can be made again.
                std::rethrow_exception(segment.error);
            }
            m_wrote = true;
            m_printing.write(segment.text);
            if (segment.error) {
                std::rethrow_exception(segment.error);
            }
            endsBlank = segment.endsBlank;
            {
                const std::lock_guard lock(m_mutex);
                ++m_written;
                if (!alone) {
                    segment.text.clear();
                    try {
                        m_spareTexts.push_back(std::move(segment.text));
                    } catch (const std::bad_alloc&) {
                        // Only room kept for later: the text's memory goes.
                    }
                }
            }
            m_work.notify_one();
        }
        if (!endsBlank) {
            WriteBlankVehicle(m_printing);
        }
    }

    // Whether any text has been handed to the writing.
    bool Wrote() const { return m_wrote; }

    // The text of a register without vehicles, or one whose last vehicle has
    // a Tipo: the trailing blank vehicle.
    static void WriteBlankVehicle(const DataFilePrinting& printing) {
        const std::unique_ptr<RecordTextMaker> maker = printing.maker();
        std::string text;
        maker->Begin(text);
        maker->Vehicle(ArchiveTexts{});
        maker->End();
        printing.write(text);
    }

private:
    // The threads that make text, told to stop and waited for when they go.
    class Threads {
    public:
        Threads(SegmentedPrinting& printing, unsigned count) : m_printing(printing) {
            for (unsigned i = 0; i < count; ++i) {
                try {
                    m_threads.emplace_back([&printing] { printing.Work(); });
                } catch (const std::system_error&) {
                    break; // fewer threads then, or none: the calling thread makes the rest
                }
            }
        }
        Threads(const Threads&) = delete;
        Threads& operator=(const Threads&) = delete;
        ~Threads() { Stop(); }

        // Tells the threads to end once their segment is made, and waits.
        void Stop() {
            {
                const std::lock_guard lock(m_printing.m_mutex);
                m_printing.m_stop = true;
            }
            m_printing.m_work.notify_all();
            for (std::thread& thread : m_threads) {
                thread.join();
            }
            m_threads.clear();
        }
        std::size_t Count() const { return m_threads.size(); }

    private:
        SegmentedPrinting& m_printing;
        std::vector<std::thread> m_threads;
    };

    // Segments taken and not yet written, at most: the check runs ahead of
    // the writing, and the threads wait rather than hold the file's text.
    static constexpr std::size_t kMaxHeld = 64;

    // Whether the next segment's two places are known and room is left for
    // its text. Called with m_mutex held.
    bool NextReady() const {
        return m_taken + 1 < m_points.size() && m_taken < m_written + kMaxHeld;
    }

    // A thread's work: the next segment whose places are known, until the
    // check has handed out its last place and every segment is taken, or the
    // printing stops.
    void Work() {
        std::unique_ptr<RecordTextMaker> maker;
        for (;;) {
            std::size_t index = 0;
            {
                std::unique_lock lock(m_mutex);
                m_work.wait(lock, [&] {
                    return m_stop || NextReady() || (m_checked && m_taken + 1 >= m_points.size());
                });
                if (m_stop || !NextReady()) {
                    return;
                }
                index = m_taken++;
            }
            Segment made = Make(maker, index);
            {
                const std::lock_guard lock(m_mutex);
                made.done = true;
                m_segments[index] = std::move(made);
            }
            m_made.notify_one();
        }
    }

    // Makes the text of segment `index` with `maker`, made first if need be.
    // Whatever goes wrong, a want of memory included, is the segment's error.
    Segment Make(std::unique_ptr<RecordTextMaker>& maker, std::size_t index) {
        Segment made;
        {
            const std::lock_guard lock(m_mutex);
            if (!m_spareTexts.empty()) {
                made.text = std::move(m_spareTexts.back());
                m_spareTexts.pop_back();
            }
        }
        bool begun = false;
        try {
            ArchiveResumePoint from;
            std::uint64_t vehicles = 0;
            std::uint64_t end = 0;
            {
                const std::lock_guard lock(m_mutex);
                from = m_points[index];
                vehicles = m_points[index + 1].vehicle - from.vehicle;
                end = m_points[index + 1].offset;
            }
            // Room for the text of a usual segment, so that it seldom grows.
            made.text.reserve(static_cast<std::size_t>(end - from.offset));
            if (maker == nullptr) {
                maker = m_printing.maker();
            }
            maker->Begin(made.text);
            begun = true;
            WithDataFileErrors(m_path, [&] {
                VisitArchiveTexts(ReadBetween(m_fd, from.offset, end), end - from.offset, m_name,
                                  from, vehicles,
                                  {[&](const ArchiveTexts& vehicle) {
                                       made.endsBlank = vehicle[CRecDx::Tipo].empty();
                                       GuardedVisit([&] { maker->Vehicle(vehicle); });
                                   },
                                   [&](Category category, const ArchiveTexts& entry) {
                                       GuardedVisit([&] { maker->Entry(category, entry); });
                                   }});
            });
        } catch (...) {
            made.error = std::current_exception();
        }
        if (begun) {
            try {
                maker->End();
            } catch (...) {
                if (!made.error) {
                    made.error = std::current_exception();
                }
            }
        }
        return made;
    }

    // Gives back the memory of the texts made and not written, and of those
    // kept for their room, once the threads have ended.
    void DropMadeTexts() {
        const std::lock_guard lock(m_mutex);
        for (Segment& segment : m_segments) {
            segment = Segment{};
        }
        m_spareTexts = std::vector<std::string>();
    }

    // The segment at `index` once a thread has made it, its text moved out.
    Segment TakeMade(std::size_t index) {
        std::unique_lock lock(m_mutex);
        m_made.wait(lock, [&] { return m_segments[index].done; });
        return std::exchange(m_segments[index], Segment{});
    }

    const fs::path& m_path;
    const std::string m_name;
    const int m_fd;
    const std::uint64_t m_size;
    const std::uint64_t m_segmentBytes;
    const DataFilePrinting& m_printing;

    bool m_wrote = false; // of the calling thread alone

    std::mutex m_mutex;
    // The threads wait on m_work for a segment to make, the writing on
    // m_made for the next segment. Each is woken only when there is something
    // for it: on a virtual machine above all, waking a thread for nothing
    // costs more than the text of a record.
    std::condition_variable m_work;
    std::condition_variable m_made;
    // What follows is shared, under m_mutex. The places handed out by the
    // check so far; segment i lies between places i and i + 1.
    std::vector<ArchiveResumePoint> m_points;
    // The segments whose two places are known, taken or not.
    std::deque<Segment> m_segments;
    // Texts written, kept for their room: the texts of the segments are made
    // in it again rather than in fresh memory, which each thread would map
    // and the writing unmap, the threads waiting on each other for it.
    std::vector<std::string> m_spareTexts;
    std::size_t m_taken = 0;   // segments taken to be made
    std::size_t m_written = 0; // segments written
    bool m_checked = false;    // the check has found the file sound
    bool m_stop = false;       // the threads are to end
};

} // namespace

void PrintDataFileTexts(const fs::path& path, unsigned threads, const DataFilePrinting& printing,
                        std::uint64_t segmentBytes) {
    const Descriptor fd(OpenRegularFile(path));
    if (fd.Get() < 0) {
        if (const int error = errno; !NoDataFile(error)) {
            throw DataFileReadError(ReadErrorText(path, error));
        }
        SegmentedPrinting::WriteBlankVehicle(printing);
        return;
    }
    // A file of less than two segments is made into text faster than a
    // thread starts.
    const std::uint64_t size = OpenFileSize(fd.Get());
    const std::uint64_t segments = size / std::max<std::uint64_t>(segmentBytes, 1);
    threads = segments < 2 ? 0 : static_cast<unsigned>(std::min<std::uint64_t>(threads, segments));
    {
        SegmentedPrinting withThreads(path, fd.Get(), size, printing, segmentBytes);
        try {
            withThreads.Run(threads);
            return;
        } catch (...) {
            // The threads' memory can be what a limit on the process's
            // memory leaves no room for: when memory ran out before anything
            // was written, the printing is made once more without them.
            if (threads == 0 || withThreads.Wrote() || !OutOfMemory(std::current_exception())) {
                throw;
            }
        }
    }
    SegmentedPrinting(path, fd.Get(), size, printing, segmentBytes).Run(0);
}
