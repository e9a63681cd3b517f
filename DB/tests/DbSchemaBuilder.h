// DbSchemaBuilder.h: building record types in the tests, and reading a type back as text
// so that two schemas compare in one expectation.
#pragma once
#include <initializer_list>
#include <string>

#include "CDM_LOC.h"
#include "TOLMODB.h"

namespace dbtest {

struct FieldSpec {
    const char *name;
    SHORT dataType;
    SHORT elementSize;
    SHORT arraySize;
    SHORT keyType;
    const char *defaultValue = nullptr;
    const char *secondText = nullptr;
};

inline FIELDREC *MakeField(const FieldSpec &s)
{
    FIELDREC *f = nullptr;
    DbMakeFieldRec(s.name, s.secondText, s.defaultValue, s.dataType, s.elementSize, s.arraySize, s.keyType, &f);
    return f;
}

// Stores a record type with the fields in position order; the type, or null.
inline RECORDTYPEREC *CreateType(SHORT handle, const char *name, RECORDTYPEREC *base,
                                 std::initializer_list<FieldSpec> fields, const char *secondText = nullptr)
{
    RECORDTYPEREC *rt = nullptr;
    if (DbMakeRecordTypeRec(name, secondText, base, &rt) != RtnOk)
        return nullptr;
    for (const FieldSpec &s : fields)
        DbInsertFieldPtr(rt->fieldsByPosition, rt->fieldsByName, MakeField(s));
    if (DbCreateRecordType(handle, rt) != RtnOk) {
        DbFreeRecordTypeRec(rt);
        return nullptr;
    }
    return rt;
}

inline std::string Describe(const FIELDREC *f)
{
    auto text = [](const char *t) { return t ? std::string("\"") + t + "\"" : std::string("-"); };
    return std::string(f->name) + "(" + std::to_string(f->dataType) + "," + std::to_string(f->elementSize) + "," +
           std::to_string(f->arraySize) + "," + std::to_string(f->keyType) + "," + std::to_string(f->position) +
           "," + text(f->defaultValue) + "," + text(f->secondText) + ")";
}

// Name, second text, base and every field in position order.
inline std::string Describe(const RECORDTYPEREC *rt)
{
    std::string d = std::string(rt->name) + "[" + (rt->secondText ? rt->secondText : "-") + "] base " +
                    (rt->base ? rt->base->name : "-") + ":";
    for (std::int16_t i = 0; i < rt->fieldsByPosition->count; ++i)
        d += " " + Describe(*VarrAt<FIELDREC *>(rt->fieldsByPosition, i));
    return d;
}

// Every record type of a database, described.
inline std::string DescribeSchema(SHORT handle)
{
    std::string d;
    SHORT index = 0;
    RECORDTYPEREC *rt = nullptr;
    while (DbFindRecordTypeByIndex(handle, &index, &rt) == RtnOk)
        d += Describe(rt) + "\n";
    return d;
}

}  // namespace dbtest
