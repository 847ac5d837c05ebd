#pragma once

#include <memory>
#include <string_view>

class RecordObject;

// Run-time class record of a serialisable record class: the name and schema
// number stored in the data file, and a factory that makes a blank record.
struct RuntimeClass {
    std::string_view name;
    unsigned schema;
    std::unique_ptr<RecordObject> (*create)();
};

// Base of the two record classes, so that the data file can re-create a record
// from the class name it finds in the file.
class RecordObject {
public:
    virtual ~RecordObject() = default;
    virtual const RuntimeClass& GetRuntimeClass() const = 0;

protected:
    RecordObject() = default;
    RecordObject(const RecordObject&) = default;
    RecordObject& operator=(const RecordObject&) = default;
};

// Looks up the run-time class record of a record class by its exact name
// ("CRecDx" or "CRecSx"); nullptr for any other name.
const RuntimeClass* FindRuntimeClass(std::string_view name);
