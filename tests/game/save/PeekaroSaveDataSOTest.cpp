/*
 * Checks how the record of collected states is turned into JSON and back, both through its own two
 * functions and through the codec that scene files use. Reading is strict about types and field
 * names but lets fields be left out. A refused record reports the path of the offending value and
 * leaves the target untouched, so a caller can keep using what it had.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/serialize/FieldCodec.h"
#include "game/save/PeekaroSaveDataSO.h"

namespace peekaro {
namespace {

using serialize::Json;

// The states alternate, so a dropped or misplaced entry changes the result, and writing must give
// back the same JSON.
TEST(PeekaroSaveDataSO, ReadsAndWritesTheCollectedStatesInOrder) {
    const Json j = Json::parse(
        R"({"objectsDetectedList": [{"isCollected": true}, {"isCollected": false},
                                    {"isCollected": true}]})");
    PeekaroSaveDataSO record;
    std::string error;
    ASSERT_TRUE(PeekaroSaveDataFromJson(j, record, error)) << error;
    ASSERT_EQ(record.objectsDetectedList.size(), 3u);
    EXPECT_TRUE(record.objectsDetectedList[0].isCollected);
    EXPECT_FALSE(record.objectsDetectedList[1].isCollected);
    EXPECT_TRUE(record.objectsDetectedList[2].isCollected);
    EXPECT_EQ(PeekaroSaveDataToJson(record), j);
}

TEST(PeekaroSaveDataSO, LeftOutFieldsTakeTheirDefaults) {
    PeekaroSaveDataSO fresh;
    EXPECT_TRUE(fresh.objectsDetectedList.empty());
    EXPECT_FALSE(ObjectState{}.isCollected);
    EXPECT_EQ(PeekaroSaveDataToJson(fresh), Json::parse(R"({"objectsDetectedList": []})"));

    PeekaroSaveDataSO record;
    // The record starts with one entry so that reading "{}" has something to clear: a missing list
    // means an empty one, not "keep what is there".
    record.objectsDetectedList.resize(1);
    std::string error;
    ASSERT_TRUE(PeekaroSaveDataFromJson(Json::parse("{}"), record, error)) << error;
    EXPECT_TRUE(record.objectsDetectedList.empty());
    ASSERT_TRUE(
        PeekaroSaveDataFromJson(Json::parse(R"({"objectsDetectedList": [{}]})"), record, error))
        << error;
    ASSERT_EQ(record.objectsDetectedList.size(), 1u);
    EXPECT_FALSE(record.objectsDetectedList[0].isCollected);
}

// A bad record is refused with where and what, and the target is left as it was.
TEST(PeekaroSaveDataSO, MalformedRecordsAreRefusedWithTheirPath) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"[true]", "expected a PeekaroSaveDataSO record"},
        {R"({"objectsDetectedList": {}})", "objectsDetectedList: expected a list"},
        {R"({"objectsDetectedList": [{"isCollected": true}, {"isCollected": 1}]})",
         "objectsDetectedList[1].isCollected: expected true or false, got 1"},
        {R"({"objectsDetectedList": [true]})",
         "objectsDetectedList[0]: expected an ObjectState record"},
        {R"({"objectsDetectedList": [{"collected": true}]})",
         "objectsDetectedList[0].collected: expected a field of ObjectState (isCollected)"},
        {R"({"objectDetectedList": []})",
         "objectDetectedList: expected a field of PeekaroSaveDataSO (objectsDetectedList)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        PeekaroSaveDataSO record;
        // Two entries to begin with. Several of the bad lists hold just one, so a reader that
        // filled the target while still checking would leave a different size behind.
        record.objectsDetectedList = {{true}, {false}};
        std::string error;
        EXPECT_FALSE(PeekaroSaveDataFromJson(Json::parse(c.text), record, error));
        // Compares only the beginning of the message, so text added after the expected part does
        // not break the test.
        EXPECT_EQ(error.substr(0, std::string(c.error).size()), c.error) << error;
        ASSERT_EQ(record.objectsDetectedList.size(), 2u);
        EXPECT_TRUE(record.objectsDetectedList[0].isCollected);
    }
}

// As a field of a component in a scene file, the record reads through its codec.
TEST(PeekaroSaveDataSO, ReadsAsAFieldValue) {
    // The context collects the error that the direct function returns through its string argument.
    serialize::LoadContext ctx;
    PeekaroSaveDataSO record;
    ASSERT_TRUE(serialize::ReadValue(
        Json::parse(R"({"objectsDetectedList": [{"isCollected": true}]})"), record, ctx))
        << ctx.error();
    ASSERT_EQ(record.objectsDetectedList.size(), 1u);
    EXPECT_TRUE(record.objectsDetectedList[0].isCollected);
    // Writing through the codec must give the same form that was read, or a saved scene would not
    // load again.
    serialize::SaveContext save;
    EXPECT_EQ(serialize::WriteValue(record, save),
              Json::parse(R"({"objectsDetectedList": [{"isCollected": true}]})"));
}

}  // namespace
}  // namespace peekaro
