#pragma once

#include "datafile/archive_reader.h"
#include "records/category.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

// Makes the text of a data file's records, one record after another, on one
// thread: what PrintDataFileTexts asks of its caller.
class RecordTextMaker {
public:
    virtual ~RecordTextMaker() = default;
    // The text of the records to come goes onto the end of `text`, which
    // stays until End.
    virtual void Begin(std::string& text) = 0;
    // The text of a vehicle, from the texts the file holds.
    virtual void Vehicle(const ArchiveTexts& vehicle) = 0;
    // The text of an entry of the vehicle made last.
    virtual void Entry(Category category, const ArchiveTexts& entry) = 0;
    // Everything made since Begin is in its text.
    virtual void End() = 0;

protected:
    RecordTextMaker() = default;
    RecordTextMaker(const RecordTextMaker&) = default;
    RecordTextMaker& operator=(const RecordTextMaker&) = default;
};

// The usual segment of PrintDataFileTexts: enough that handing a segment to a
// thread costs nothing beside making its text, little enough that the texts
// waiting to be written stay small.
constexpr std::uint64_t kPrintSegmentBytes = std::uint64_t{256} << 10;

struct DataFilePrinting {
    // A maker of text for one thread; each thread that makes text asks once.
    std::function<std::unique_ptr<RecordTextMaker>()> maker;
    // Writes text made, in the order of the records; throws to stop.
    std::function<void(std::string_view text)> write;
};

// Writes the text of every record VisitDataFileTexts visits, in its order and
// with the trailing blank vehicle last, once the file has been read through
// and found sound: for damage or a failed read nothing is written and the
// error VisitDataFileTexts gives is thrown. No data file at the path: the
// blank vehicle alone, as for VisitDataFileTexts.
//
// The file is opened once; its soundness is checked on the calling thread
// while `threads` other threads make the text of the records, a segment of
// the file at a time: from a vehicle to the first vehicle `segmentBytes` or
// more after it. With no threads, or a file of less than two segments, the
// calling thread makes all the text once the check is done. At most 64
// segments' texts wait to be written at any time, so memory does not grow
// with the file. Should the file change while it is read (another program
// writing into it), the text before the change is written and the error of
// the change thrown. What `write` or the makers throw passes through
// unchanged, except a want of memory (std::bad_alloc, or the reading's
// "Memoria insufficiente."), which under a limit on the process's memory
// the threads' own memory may cause: the threads then end and the calling
// thread makes the rest alone, or, when nothing has been written yet, the
// whole printing again; a segment stopped for want of memory is never
// written in part, and a want of memory with no threads comes out as it is.
void PrintDataFileTexts(const std::filesystem::path& path, unsigned threads,
                        const DataFilePrinting& printing,
                        std::uint64_t segmentBytes = kPrintSegmentBytes);
