#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "foundation/CsvReader.h"
#include "foundation/UnityUtils.h"

namespace {

using Fields = std::vector<std::vector<std::string>>;

Fields FieldsOf(const std::vector<CsvRow>& rows) {
  Fields fields;
  for (const CsvRow& row : rows) fields.push_back(row.fields);
  return fields;
}

struct SplitCase {
  const char* name;
  std::string text;
  Fields expected;
};

TEST(SplitCsv, FollowsTheTableFormat) {
  const SplitCase cases[] = {
      {"empty text", "", {}},
      {"header only", "id,name", {}},
      {"trailing line feed adds no row", "id,name\n1,a\n2,b\n", {{"1", "a"}, {"2", "b"}}},
      {"line without a comma is skipped", "h\nabc\n1,a", {{"1", "a"}}},
      {"blank line is skipped", "h\n\n1,a\n\n", {{"1", "a"}}},
      {"two commas give three empty fields", "h\n,,", {{"", "", ""}}},
      {"carriage return stays in the last field", "h\r\n1,a\r\n2,b\r\n", {{"1", "a\r"}, {"2", "b\r"}}},
      {"no trimming or quoting", "h\n \"x\" , y", {{" \"x\" ", " y"}}},
      {"rows may differ in length", "h\n1,2,3\n4,5", {{"1", "2", "3"}, {"4", "5"}}},
      {"header is skipped whatever it holds", "1,2\n3,4", {{"3", "4"}}},
  };
  for (const SplitCase& c : cases) {
    EXPECT_EQ(FieldsOf(SplitCsv(c.text)), c.expected) << c.name;
  }
}

TEST(SplitCsv, NumbersRowsByTheirFileLine) {
  std::vector<CsvRow> rows = SplitCsv("h\n1,a\n\nabc\n2,b\n");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].line, 2);
  EXPECT_EQ(rows[1].line, 5);
}

TEST(SplitCsv, KeepsSingleFieldLinesWhenAsked) {
  EXPECT_EQ(FieldsOf(SplitCsv("h\nabc\n1,a\n", true)), (Fields{{"abc"}, {"1", "a"}, {""}}));
}

struct IntCase {
  const char* text;
  std::optional<int> expected;
};

TEST(ParseCsvInt, IsStrict) {
  const IntCase cases[] = {
      {"42", 42},
      {"-7", -7},
      {"+7", 7},
      {" 5 ", 5},
      {"5\r", 5},
      {"2147483647", 2147483647},
      {"-2147483648", INT_MIN},
      {"2147483648", {}},
      {"", {}},
      {" ", {}},
      {"1.5", {}},
      {"12a", {}},
      {"a12", {}},
      {"1 2", {}},
      {"+-1", {}},
      {"-", {}},
      {"0x10", {}},
  };
  for (const IntCase& c : cases) EXPECT_EQ(ParseCsvInt(c.text), c.expected) << '"' << c.text << '"';
}

TEST(ParseCsvFloat, AcceptsFiniteDecimalsOnly) {
  EXPECT_EQ(ParseCsvFloat("1.5"), 1.5f);
  EXPECT_EQ(ParseCsvFloat("-0.25\r"), -0.25f);
  EXPECT_EQ(ParseCsvFloat("+3"), 3.0f);
  EXPECT_EQ(ParseCsvFloat("1e2"), 100.0f);
  for (const char* bad : {"", "abc", "1.5x", "inf", "nan", "1e999"}) {
    EXPECT_FALSE(ParseCsvFloat(bad).has_value()) << bad;
  }
}

// Tables are read from a private resource folder.
class TableFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    previousRoot_ = engine::ResourceRoot();
    root_ = std::filesystem::temp_directory_path() /
            ("foundation_csv_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(root_ / "Datas" / "Csv");
    engine::SetResourceRoot(root_);
  }
  void TearDown() override {
    engine::SetResourceRoot(previousRoot_);
    std::filesystem::remove_all(root_);
  }
  void Write(const std::string& path, const std::string& text) {
    std::ofstream(root_ / path, std::ios::binary) << text;
  }

  std::filesystem::path root_;
  std::filesystem::path previousRoot_;
};

TEST_F(TableFiles, LoadCsvReadsDatasFolder) {
  Write("Datas/Role.csv", "id,name\n1,江湖\nabc\n2,b\n");
  EXPECT_EQ(UnityUtils::LoadCsv("Role"), (Fields{{"1", "江湖"}, {"2", "b"}}));
  std::vector<CsvRow> rows = UnityUtils::LoadCsvRows("Role");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1].line, 4);
}

TEST_F(TableFiles, LoadCsvOfMissingTableIsEmpty) {
  EXPECT_TRUE(UnityUtils::LoadCsv("Nothing").empty());
}

TEST_F(TableFiles, LoadAllCsvReadsCsvFolderAndKeepsSingleFieldLines) {
  Write("Datas/Csv/List.csv", "h\nabc\n1,2\n");
  EXPECT_EQ(UnityUtils::LoadAllCsv("List"), (Fields{{"abc"}, {"1", "2"}, {""}}));
}

TEST_F(TableFiles, ReaderReportsMissingTable) {
  CsvReader reader("Nothing");
  EXPECT_FALSE(reader.Next());
  EXPECT_FALSE(reader.Ok());
  EXPECT_NE(reader.Error().find("Datas/Nothing"), std::string::npos) << reader.Error();
}

TEST_F(TableFiles, ReaderReadsEveryKindOfCell) {
  Write("Datas/Mixed.csv", "h\n7,名字,150,1.25,1,3#4#5,\r\n8,x,-3,2,0,9,1\n");
  CsvReader reader("Mixed");
  ASSERT_TRUE(reader.Next());
  EXPECT_EQ(reader.Line(), 2);
  EXPECT_EQ(reader.Int(0), 7);
  EXPECT_EQ(reader.String(1), "名字");
  EXPECT_FLOAT_EQ(reader.Hundredths(2), 1.5f);
  EXPECT_FLOAT_EQ(reader.Float(3), 1.25f);
  EXPECT_TRUE(reader.Bool(4));
  EXPECT_EQ(reader.IntList(5, '#'), (std::vector<int>{3, 4, 5}));
  EXPECT_EQ(reader.String(6), "\r");
  ASSERT_TRUE(reader.Next());
  EXPECT_FLOAT_EQ(reader.Hundredths(2), -0.03f);
  EXPECT_FALSE(reader.Bool(4));
  EXPECT_EQ(reader.IntList(5, '#'), (std::vector<int>{9}));
  EXPECT_TRUE(reader.Bool(6));
  EXPECT_FALSE(reader.Next());
  EXPECT_TRUE(reader.Finish());
}

TEST(CsvReader, EmptyCellGivesEmptyIntList) {
  CsvReader reader("T", SplitCsv("h\n1,\n"));
  ASSERT_TRUE(reader.Next());
  EXPECT_TRUE(reader.IntList(1, '#').empty());
  EXPECT_TRUE(reader.Ok());
}

struct FailureCase {
  const char* name;
  std::function<void(CsvReader&)> read;
  std::string expected;
};

TEST(CsvReader, FailureNamesTableLineAndCell) {
  const FailureCase cases[] = {
      {"not an integer", [](CsvReader& r) { r.Int(1); },
       "table Role, line 3, cell 1: \"x\" is not an integer"},
      {"missing cell", [](CsvReader& r) { r.Int(5); },
       "table Role, line 3, cell 5: missing cell (the row has 3)"},
      {"missing string cell", [](CsvReader& r) { r.String(3); },
       "table Role, line 3, cell 3: missing cell (the row has 3)"},
      {"not a number", [](CsvReader& r) { r.Float(1); }, "table Role, line 3, cell 1: \"x\" is not a number"},
      {"bad part of a list", [](CsvReader& r) { r.IntList(2, '#'); },
       "table Role, line 3, cell 2: \"b\" is not an integer"},
      {"bad piece of a cell", [](CsvReader& r) { r.ParseInt("q", 2); },
       "table Role, line 3, cell 2: \"q\" is not an integer"},
      {"loader's own check", [](CsvReader& r) { r.Fail(0, "repeated id"); },
       "table Role, line 3, cell 0: repeated id"},
      {"whole row", [](CsvReader& r) { r.FailRow("unknown kind"); }, "table Role, line 3: unknown kind"},
  };
  for (const FailureCase& c : cases) {
    CsvReader reader("Role", SplitCsv("h\n1,2,3\n4,x,1#b\n5,6,7\n"));
    ASSERT_TRUE(reader.Next());
    ASSERT_TRUE(reader.Next());
    c.read(reader);
    EXPECT_EQ(reader.Error(), c.expected) << c.name;
    EXPECT_FALSE(reader.Next()) << c.name;
  }
}

TEST(CsvReader, CarriageReturnInErrorIsVisible) {
  CsvReader reader("T", SplitCsv("h\n1,x\r\n"));
  ASSERT_TRUE(reader.Next());
  reader.Int(1);
  EXPECT_EQ(reader.Error(), "table T, line 2, cell 1: \"x\\r\" is not an integer");
}

TEST(CsvReader, KeepsTheFirstErrorAndReadsZeroAfterIt) {
  CsvReader reader("T", SplitCsv("h\na,5,txt\n"));
  ASSERT_TRUE(reader.Next());
  EXPECT_EQ(reader.Int(0), 0);
  EXPECT_EQ(reader.Int(1), 0);
  EXPECT_EQ(reader.String(2), "");
  EXPECT_EQ(reader.Error(), "table T, line 2, cell 0: \"a\" is not an integer");
}

TEST(CsvReader, FinishLogsTheError) {
  std::vector<std::string> logged;
  engine::LogSink previous =
      engine::SetLogSink([&](engine::LogLevel, std::string_view line) { logged.emplace_back(line); });
  CsvReader reader("T", SplitCsv("h\na,1\n"));
  ASSERT_TRUE(reader.Next());
  reader.Int(0);
  EXPECT_FALSE(reader.Finish());
  engine::SetLogSink(previous);
  EXPECT_EQ(logged, std::vector<std::string>{"table T, line 2, cell 0: \"a\" is not an integer"});
}

}  // namespace
