// DemoTest.cpp: the demo's C function "Invert" with its C variable "Value", the
// registrations of the demos, and the table of icon and pointer names with its images.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "ACTPRO.h"
#include "MEMPRO.h"
#include "TOLMODEMO.h"
#include "TOLMORES.h"
#include "VARPRO.h"

namespace {

// An argument list as the call-C action hands it over (the caller's).
class Args {
public:
    explicit Args(std::initializer_list<const char *> texts)
    {
        list_ = static_cast<ArgsList>(MemListMalloc(DataTstring, 4, 0));
        for (const char *t : texts) {
            String copy = MemStrDup(t);
            MemListInsert(&list_, MemListMaxEntries, &copy);
        }
    }
    ~Args() { MemListFreeFree(list_); }
    Args(const Args &) = delete;
    Args &operator=(const Args &) = delete;
    ArgsList get() const { return list_; }

private:
    ArgsList list_ = nullptr;
};

class DemoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(MemInitialize(), RtnOk);
        ASSERT_EQ(VarInitialize(), RtnOk);
        ASSERT_EQ(ActInitialize(), RtnOk);
        Value = Unchanged;
    }
    void TearDown() override
    {
        ActTerminate();
        VarTerminate();
        MemTerminate();
    }
    static constexpr double Unchanged = 42.0;
};

TEST_F(DemoTest, InvertStoresTheReciprocalOfItsOneArgument)
{
    struct Case {
        const char *text;
        double result;
    };
    for (const Case &c : {Case{"4", 0.25}, Case{"0.5", 2.0}, Case{" -8 ", -0.125}, Case{"+2.5e1", 0.04}}) {
        Value = Unchanged;
        Args args{c.text};
        EXPECT_EQ(Invert(args.get()), &Value) << c.text;
        EXPECT_DOUBLE_EQ(Value, c.result) << c.text;
    }
}

// Zero, and anything that is not a number whose reciprocal is a number, gives no value.
TEST_F(DemoTest, InvertGivesNoValueForZeroAndForTextThatIsNoNumber)
{
    for (const char *text : {"0", "-0", "0.0", "", "  ", "abc", "4x", "0x10", "inf", "nan", "1e-320", "1e999"}) {
        Args args{text};
        EXPECT_EQ(Invert(args.get()), nullptr) << '"' << text << '"';
        EXPECT_EQ(Value, Unchanged) << '"' << text << '"';
    }
}

TEST_F(DemoTest, InvertWantsExactlyOneArgument)
{
    Args none{};
    Args two{"4", "2"};
    EXPECT_EQ(Invert(nullptr), nullptr);
    EXPECT_EQ(Invert(none.get()), nullptr);
    EXPECT_EQ(Invert(two.get()), nullptr);
    EXPECT_EQ(Value, Unchanged);
}

// As the demo registers them: the call-C action finds "Invert" with its result type, and
// resources read its result through the C variable "Value".
TEST_F(DemoTest, InvertAndValueAreReachableByName)
{
    ASSERT_EQ(DemoRegisterCFunctions(DemoCFuncTable), RtnOk);
    ASSERT_EQ(VarRegisterCVariable(DemoValueName, DataTdouble, &Value, sizeof Value, 0, 0, 1), RtnOk);

    RegCFunc function = nullptr;
    DataType type = DataTnone;
    ASSERT_EQ(ActLookUpCFunction("Invert", &function, &type), RtnOk);
    EXPECT_EQ(type, DataTdouble);
    Args four{"4"};
    ASSERT_NE(function(four.get()), nullptr);

    double seen = 0.0;
    ASSERT_EQ(VarRetrieveRegCVariable("Value", 0, nullptr, DataTdouble, &seen, sizeof seen), RtnOk);
    EXPECT_EQ(seen, 0.25);
    // A resource that writes the variable writes the host's memory.
    const double written = 8.0;
    ASSERT_EQ(VarModifyRegCVariable("Value", 0, nullptr, DataTdouble, &written), RtnOk);
    EXPECT_EQ(Value, 8.0);
}

TEST_F(DemoTest, TheColourAndEyesDemosRegisterTheirSixFunctions)
{
    String *names = nullptr;
    const MemIndex before = ActRetrieveRegCFuncNames("%s", &names);
    MemListFreeFree(names);
    EXPECT_EQ(RegColorCFuncs(), RtnOk);
    EXPECT_EQ(RegEyeBallCFuncs(), RtnOk);
    names = nullptr;
    EXPECT_EQ(ActRetrieveRegCFuncNames("%s", &names), before + 6);
    MemListFreeFree(names);
}

// ---- Icons and pointers --------------------------------------------------------------------

TEST(DemoImages, EveryNameOfTheTableHasItsImage)
{
    struct Name {
        const char *name;
        SHORT id;
    };
    const Name names[] = {{"DemoIcon", 1},    {"Maintenance", 6}, {"Accounting", 6}, {"HumanResources", 6},
                          {"Engineering", 6}, {"Elevator", 6},    {"GraphArts", 6},  {"Fly", 6}};
    for (const Name &n : names) {
        EXPECT_EQ(TolmoResFindId(n.name), n.id) << n.name;
        EXPECT_NE(TolmoResFindImage(n.id), nullptr) << n.name;
    }
    EXPECT_EQ(TolmoResFindId("demoicon"), TolmoResEndId);
    EXPECT_EQ(TolmoResFindId(""), TolmoResEndId);
    EXPECT_EQ(TolmoResFindId(nullptr), TolmoResEndId);
    EXPECT_EQ(TolmoResFindImage(7), nullptr);
    EXPECT_EQ(TolmoResFindImage(TolmoResEndId), nullptr);
}

// Ids 1 to 5 are 16 x 16 icons and 6 the pointer; each image is well-formed XPM whose
// pixels use only the colours it defines, and the pointer's hot spot lies on the fly.
TEST(DemoImages, TheImagesAreWellFormedSixteenBySixteen)
{
    for (SHORT id = 1; id <= 6; ++id) {
        const TOLMORESIMAGEREC *image = TolmoResFindImage(id);
        ASSERT_NE(image, nullptr) << id;
        EXPECT_EQ(image->kind, id == 6 ? TolmoResPointer : TolmoResIcon) << id;
        int width = 0, height = 0, colors = 0, perPixel = 0;
        ASSERT_EQ(std::sscanf(image->xpm[0], "%d %d %d %d", &width, &height, &colors, &perPixel), 4) << id;
        EXPECT_EQ(width, 16);
        EXPECT_EQ(height, 16);
        ASSERT_EQ(perPixel, 1) << id;
        std::set<char> defined;
        char transparent = 0;
        for (int c = 1; c <= colors; ++c) {
            const std::string line = image->xpm[c];
            defined.insert(line[0]);
            if (line.find(" c None") != std::string::npos)
                transparent = line[0];
        }
        std::vector<std::string> rows;
        for (int r = 0; r < height; ++r) {
            rows.emplace_back(image->xpm[1 + colors + r]);
            ASSERT_EQ(rows.back().size(), 16u) << id << " row " << r;
            for (char pixel : rows.back())
                EXPECT_TRUE(defined.count(pixel)) << id << " row " << r;
        }
        if (image->kind == TolmoResPointer) {
            ASSERT_LT(image->hotX, width);
            ASSERT_LT(image->hotY, height);
            EXPECT_NE(rows[image->hotY][image->hotX], transparent);
        }
    }
}

}  // namespace
