// Reports written as PDF files and read back with pdftotext.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>

#include "reports/render/report_document.h"

namespace quillfen::reports {
namespace {

namespace fs = std::filesystem;
using sql::Null;
using sql::Value;

// Writes go to the folder that the test main makes and names in QUILLFEN_TEST_TMP, which it
// removes after the run. Without that variable, they go to the system temporary folder and stay
// there.
fs::path TestFolder() {
    const char* folder = std::getenv("QUILLFEN_TEST_TMP");
    return folder ? fs::path(folder) : fs::temp_directory_path();
}

// Runs pdftotext with -layout, writing to standard output ("-"), and reads the pipe in 4096-byte
// pieces. Layout mode keeps each printed row on one text line, which LineWith and the column
// checks depend on. When the pipe cannot be started the text is empty, so every later find fails.
std::string ReadPdfText(const fs::path& pdf) {
    std::string command = "pdftotext -layout '" + pdf.string() + "' -";
    // pclose is the deleter, so the pipe is closed however this function returns.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string text;
    if (!pipe) return text;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe.get())) > 0) text.append(buffer, n);
    return text;
}

// pdftotext ends each page with a form feed, so splitting on it gives one string per page. Empty
// pieces, such as one between two form feeds, are dropped.
std::vector<std::string> Pages(const std::string& text) {
    std::vector<std::string> pages;
    std::stringstream in(text);
    std::string page;
    while (std::getline(in, page, '\f'))
        if (!page.empty()) pages.push_back(page);
    return pages;
}

// The line of the text holding `needle`; empty when none.
std::string LineWith(const std::string& text, const std::string& needle) {
    std::stringstream in(text);
    std::string line;
    while (std::getline(in, line))
        if (line.find(needle) != std::string::npos) return line;
    return {};
}

// The last such line: the summary comes after every group's and sub-report's totals.
std::string LastLineWith(const std::string& text, const std::string& needle) {
    std::stringstream in(text);
    std::string line, last;
    while (std::getline(in, line))
        if (line.find(needle) != std::string::npos) last = line;
    return last;
}

// Searching again from one past each hit counts overlapping matches too: "aa" in "aaa" counts 2.
int Occurrences(const std::string& text, const std::string& needle) {
    int n = 0;
    for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
    return n;
}

// A parse error is recorded as a failed expectation with the parser's message, and the test goes
// on with an empty layout. EXPECT is used because a function returning a value cannot use ASSERT.
ReportLayout ParseOrDie(std::string_view json) {
    std::string error;
    auto layout = ParseReportLayout(json, error);
    EXPECT_TRUE(layout) << error;
    return layout.value_or(ReportLayout{});
}

// Fills the heading fields every report shares, such as the company name and the printed date that
// appears as "Printed 15/07/2024". It then parses the layout and takes the master table.
ReportData Report(std::string_view layout_json, ReportTable master) {
    ReportData data;
    data.title = "Asset List";
    data.heading = "Asset Register Listing";
    data.company_name = "O'Brien & Sons Pty Ltd";
    data.printed = Date::FromYMD(2024, 7, 15);
    data.layout = ParseOrDie(layout_json);
    data.master = std::move(master);
    return data;
}

// A failed write is recorded as a failed expectation, but the file is still read, so the returned
// text may be empty.
std::string WriteAndRead(const ReportData& data, const std::string& name) {
    fs::path pdf = TestFolder() / name;
    std::string error;
    EXPECT_TRUE(WriteReportPdf(data, pdf.string(), error)) << error;
    return ReadPdfText(pdf);
}

// Cents(123456) is 1,234.56 when printed as money.
Money Cents(int64_t cents) { return Money::FromCents(cents); }

// Visible Computers rows sum to 1,234.56 + 100.00 = 1,334.56, and Vehicles rows to 25,000.50 -
// 0.50 = 25,000.00. The grand total is 26,334.56, and four of the five rows are counted, since the
// row with Hidden = 1 matches the style that hides it.
TEST(ReportPdf, GroupsHiddenRowsFormatsAndTotals) {
    ReportTable master;
    master.columns = {"Group_Name", "ID", "Description", "Acquired", "Cost", "Adjust", "Rate", "Hidden"};
    // Builds one row in the order of master.columns; each Value keeps its type, so the layout's
    // format decides how it prints.
    auto row = [](const char* group, const char* id, const char* description, Date acquired, Money cost,
                  Money adjust, double rate, int64_t hidden) {
        std::vector<Value> values;
        values.emplace_back(std::string(group));
        values.emplace_back(std::string(id));
        values.emplace_back(std::string(description));
        values.emplace_back(acquired);
        values.emplace_back(cost);
        values.emplace_back(adjust);
        values.emplace_back(rate);
        values.emplace_back(hidden);
        return values;
    };
    master.rows = {
        row("Computers", "A-001", "Laptop", Date::FromYMD(2024, 6, 30), Cents(123456), Money(), 12.5, 0),
        row("Computers", "A-002", "Monitor", Date::NotEntered(), Cents(10000), Cents(-300), 40, 0),
        row("Computers", "A-003", "Secret prototype", Date::FromYMD(2020, 1, 1), Cents(99900), Money(), 0, 1),
        row("Vehicles", "V-001", "Ute", Date::FromYMD(2023, 7, 1), Cents(2500050), Money(), 25, 0),
        row("Vehicles", "V-002", "Trailer credit", Date::FromYMD(2023, 8, 2), Cents(-50), Money(), 0, 0),
    };
    auto data = Report(R"({
        "heading_fields": ["Heading_Dates"],
        "columns": [
            {"field": "ID", "caption": "Asset ID", "width_mm": 22},
            {"field": "Description", "caption": "Description", "width_mm": 50},
            {"field": "Acquired", "caption": "Acquired", "width_mm": 22, "format": "date"},
            {"field": "Cost", "caption": "Cost", "width_mm": 30, "format": "money", "total": true},
            {"field": "Adjust", "caption": "Adjustments", "width_mm": 30, "format": "money_blank_zero", "total": true},
            {"field": "Rate", "caption": "Rate", "width_mm": 18, "format": "percent"}],
        "groups": [{"field": "Group_Name", "label": "Asset Group: ", "count": true, "count_label": "Assets:"}],
        "styles": [{"when": {"field": "Hidden", "op": "=", "value": 1}, "hidden": true}],
        "count_label": "Total Assets:"})",
                       master);
    // Heading_Dates is added after the layout is parsed, with the same text on every row. It
    // reaches the page through heading_fields rather than as a column.
    data.master.columns.push_back("Heading_Dates");
    const Value dates = std::string("For the year ended 30/06/2024");
    for (auto& r : data.master.rows) r.push_back(dates);

    std::string text = WriteAndRead(data, "groups.pdf");
    EXPECT_NE(text.find("O'Brien & Sons Pty Ltd"), std::string::npos) << text;
    EXPECT_NE(text.find("Asset Register Listing"), std::string::npos);
    EXPECT_NE(text.find("For the year ended 30/06/2024"), std::string::npos);
    EXPECT_NE(text.find("Printed 15/07/2024"), std::string::npos);
    EXPECT_NE(text.find("Page 1 of 1"), std::string::npos);
    EXPECT_NE(text.find("Asset Group: Computers"), std::string::npos);

    // Group footers: the hidden row is neither printed, summed nor counted.
    EXPECT_EQ(text.find("Secret prototype"), std::string::npos);
    // 999.00 is the hidden row's cost, so its absence shows that the row reached no total either.
    EXPECT_EQ(text.find("999.00"), std::string::npos);
    std::string computers = LineWith(text, "Total Asset Group: Computers");
    EXPECT_NE(computers.find("1,334.56"), std::string::npos) << computers;
    EXPECT_NE(computers.find("-3.00"), std::string::npos) << computers;
    std::string vehicles = LineWith(text, "Total Asset Group: Vehicles");
    EXPECT_NE(vehicles.find("25,000.00"), std::string::npos) << vehicles;
    // Each group has two visible rows, so its count line reads "Assets: 2" once per group.
    EXPECT_EQ(Occurrences(text, "Assets: 2"), 2);

    // Two spaces after Total keep the group lines ("Total Asset Group") and the count line ("Total
    // Assets") from matching.
    std::string grand = LastLineWith(text, "Total  ");
    EXPECT_NE(grand.find("26,334.56"), std::string::npos) << text;
    EXPECT_NE(text.find("Total Assets: 4"), std::string::npos);

    // Each format as the rows show it.
    std::string laptop = LineWith(text, "A-001");
    EXPECT_NE(laptop.find("30/06/2024"), std::string::npos) << laptop;
    EXPECT_NE(laptop.find("1,234.56"), std::string::npos);
    EXPECT_NE(laptop.find("12.50%"), std::string::npos);
    // Money() is zero and Adjustments uses money_blank_zero, so the laptop line must hold no 0.00
    // figure.
    EXPECT_EQ(laptop.find("0.00 "), std::string::npos) << "a zero adjustment is blank: " << laptop;
    std::string monitor = LineWith(text, "A-002");
    // No other cell in the monitor line holds a slash, so a slash there could only come from a
    // printed date.
    EXPECT_EQ(monitor.find("/"), std::string::npos) << "a date not entered is blank: " << monitor;
    EXPECT_NE(monitor.find("40.00%"), std::string::npos);
    // A negative amount prints with a leading minus: Cents(-50) is -0.50.
    EXPECT_NE(LineWith(text, "V-002").find("-0.50"), std::string::npos);
}

TEST(ReportPdf, LongTextWrapsInItsColumnAndIsCutElsewhere) {
    const std::string long_text =
        "Refrigerated display cabinet with three glass doors, stainless steel shelving, "
        "remote condenser unit and the installation by licensed technicians endwordwrapped";
    ReportTable master;
    master.columns = {"ID", "Wrapped", "Cut", "Cost", "Big"};
    // Big is 8 mm wide, too narrow for 1,234,567.89, which must still print whole; A-2 leaves it
    // as a zero Money.
    master.rows = {{std::string("A-1"), long_text, long_text + " endwordcut", Cents(5000), Cents(123456789)},
                   {std::string("A-2"), std::string("Short"), std::string("Short"), Cents(7000), Money()}};
    auto data = Report(R"({"columns": [
        {"field": "ID", "caption": "ID", "width_mm": 15},
        {"field": "Wrapped", "caption": "Wrapped", "width_mm": 40, "wrap": true},
        {"field": "Cut", "caption": "Cut", "width_mm": 40},
        {"field": "Cost", "caption": "Cost", "width_mm": 25, "format": "money", "total": true},
        {"field": "Big", "caption": "Big", "width_mm": 8, "format": "money"}]})",
                       master);
    std::string text = WriteAndRead(data, "wrap.pdf");
    // A figure too wide for its column is shown whole, never cut to a different amount.
    EXPECT_NE(LineWith(text, "A-1").find("1,234,567.89"), std::string::npos) << text;
    for (const char* word : {"Refrigerated", "condenser", "technicians", "endwordwrapped"})
        EXPECT_NE(text.find(word), std::string::npos) << word << "\n" << text;
    EXPECT_EQ(text.find("endwordcut"), std::string::npos) << text;
    // The wrapped row grew: the next row comes after its last line.
    EXPECT_LT(text.find("endwordwrapped"), text.find("A-2"));
    EXPECT_NE(LineWith(text, "Total").find("120.00"), std::string::npos) << text;
}

// master_row gives, for each sub-report row, the index of the master row it belongs to.
// Transactions rows go under A-1 (two) and A-3 (one), and the Service Log row goes under A-2.
TEST(ReportPdf, SubReportsPrintUnderTheirMasterRow) {
    ReportTable master;
    master.columns = {"Asset_Seq", "ID", "Cost"};
    master.rows = {{int64_t{1}, std::string("A-1"), Cents(100000)},
                   {int64_t{2}, std::string("A-2"), Cents(200000)},
                   {int64_t{3}, std::string("A-3"), Cents(300000)}};
    auto data = Report(R"({
        "columns": [{"field": "ID", "caption": "Asset ID", "width_mm": 30},
                    {"field": "Cost", "caption": "Cost", "width_mm": 30, "format": "money", "total": true}],
        "subreports": [
          {"index": 1, "heading": "Transactions", "columns": [
            {"field": "Tran_Date", "caption": "Tran Date", "width_mm": 25, "format": "date"},
            {"field": "Tran_Amount", "caption": "Amount", "width_mm": 30, "format": "money", "total": true}]},
          {"index": 2, "heading": "Service Log", "columns": [
            {"field": "Note", "caption": "Note", "width_mm": 60}]}]})",
                       master);
    data.sub[0].columns = {"Tran_Date", "Tran_Amount"};
    data.sub[0].rows = {{Date::FromYMD(2024, 1, 2), Cents(12345)}, {Date::FromYMD(2024, 3, 4), Cents(-45)},
                        {Date::FromYMD(2024, 5, 6), Cents(999)}};
    // Rows 0 and 1 belong to A-1, giving a sub-total of 123.45 - 0.45 = 123.00; row 2 belongs to
    // A-3 alone, giving 9.99.
    data.sub[0].master_row = {0, 0, 2};
    data.sub[1].columns = {"Note"};
    data.sub[1].rows = {{std::string("Serviced by Acme")}};
    data.sub[1].master_row = {1};

    std::string text = WriteAndRead(data, "subreports.pdf");
    // A sub-report's heading prints once for each master row that has rows in that sub-report.
    EXPECT_EQ(Occurrences(text, "Transactions"), 2) << text;  // A-2 has none
    EXPECT_EQ(Occurrences(text, "Service Log"), 1);
    // These comparisons set the order: each sub-report's lines must sit after their master row and
    // before the next master row.
    size_t a1 = text.find("A-1"), a2 = text.find("A-2"), a3 = text.find("A-3");
    EXPECT_LT(a1, text.find("02/01/2024"));
    EXPECT_LT(text.find("04/03/2024"), a2);
    EXPECT_LT(a2, text.find("Serviced by Acme"));
    EXPECT_LT(text.find("Serviced by Acme"), a3);
    EXPECT_LT(a3, text.find("06/05/2024"));
    // Each master row's sub-report sums its own rows; the summary sums the master column.
    EXPECT_NE(text.find("123.00"), std::string::npos) << text;
    EXPECT_NE(text.find("9.99"), std::string::npos);
    // The master Cost total is 1,000.00 + 2,000.00 + 3,000.00; sub-report amounts do not add to
    // it.
    EXPECT_NE(LastLineWith(text, "Total  ").find("6,000.00"), std::string::npos) << text;
}

// A form prints labelled lines from the first master row only. The second row has one cent in
// every field, so any 0.01 in the text would come from it.
TEST(ReportPdf, FormShowsTheFirstRowAsLabelledLines) {
    ReportTable master;
    master.columns = {"Opening", "Additions", "Disposals", "Closing", "Rate"};
    master.rows = {{Cents(100000), Cents(25050), Money(), Cents(125050), 37.5},
                   {Cents(1), Cents(1), Cents(1), Cents(1), 1.0}};
    auto data = Report(R"({"kind": "form", "landscape": false, "sections": [
        {"heading": "General Pool Statement", "lines": [
          {"label": "Opening balance", "field": "Opening", "format": "money"},
          {"label": "Plus additions", "field": "Additions", "format": "money", "indent_mm": 5},
          {"label": "Less disposals", "field": "Disposals", "format": "money_blank_zero", "indent_mm": 5},
          {"label": "Closing balance", "field": "Closing", "format": "money", "bold": true, "rule_above": true},
          {"label": "Only a label"}]},
        {"heading": "Rates", "lines": [{"label": "Pool rate", "field": "Rate", "format": "percent"}]}]})",
                       master);
    std::string text = WriteAndRead(data, "form.pdf");
    EXPECT_NE(text.find("General Pool Statement"), std::string::npos) << text;
    EXPECT_NE(LineWith(text, "Opening balance").find("1,000.00"), std::string::npos) << text;
    EXPECT_NE(LineWith(text, "Plus additions").find("250.50"), std::string::npos);
    std::string disposals = LineWith(text, "Less disposals");
    // Disposals is a zero Money with money_blank_zero, so its line shows the label with no figure.
    EXPECT_EQ(disposals.find("0.00"), std::string::npos) << disposals;
    EXPECT_NE(LineWith(text, "Closing balance").find("1,250.50"), std::string::npos);
    EXPECT_NE(text.find("Only a label"), std::string::npos);
    // 37.5 prints with two decimals and a percent sign.
    EXPECT_NE(LineWith(text, "Pool rate").find("37.50%"), std::string::npos);
    EXPECT_EQ(text.find("0.01"), std::string::npos) << "only the first row is shown";
}

// Builds count rows from R1001 upward, all in one group because every Description is the same. Row
// i costs i x 1.01, so 300 rows sum to 1.01 x 45,150 = 45,601.50.
ReportData ManyRows(int count) {
    ReportTable master;
    master.columns = {"ID", "Description", "Cost"};
    for (int i = 1; i <= count; ++i)
        master.rows.push_back({"R" + std::to_string(1000 + i), std::string("Office chair"), Cents(i * 101)});
    return Report(R"({"columns": [
        {"field": "ID", "caption": "Asset ID", "width_mm": 25},
        {"field": "Description", "caption": "Description", "width_mm": 60},
        {"field": "Cost", "caption": "Cost", "width_mm": 30, "format": "money", "total": true}],
        "groups": [{"field": "Description", "label": "Kind: "}],
        "count_label": "Total Assets:"})",
                  master);
}

// Each page must carry its "Page i of n" label, the company name and the column captions, and
// every page after the first repeats the group header marked (continued).
TEST(ReportPdf, ManyRowsRunOverPagesWithHeadersAndCaptionsOnEach) {
    std::string text = WriteAndRead(ManyRows(300), "many.pdf");
    auto pages = Pages(text);
    int n = static_cast<int>(pages.size());
    // More than two pages are required, so at least one page is neither the first nor the last.
    ASSERT_GT(n, 2);
    for (int i = 0; i < n; ++i) {
        std::string label = "Page " + std::to_string(i + 1) + " of " + std::to_string(n);
        EXPECT_NE(pages[i].find(label), std::string::npos) << label;
        EXPECT_NE(pages[i].find("O'Brien & Sons Pty Ltd"), std::string::npos) << i;
        EXPECT_NE(pages[i].find("Asset ID"), std::string::npos) << i;
        if (i > 0) {
            EXPECT_NE(pages[i].find("Kind: Office chair (continued)"), std::string::npos) << i;
        }
    }
    EXPECT_EQ(pages[0].find("(continued)"), std::string::npos);
    // Every row once, in order; the sum of 1.01 x (1 + ... + 300) to the cent.
    size_t at = 0;
    for (int i = 1; i <= 300; ++i) {
        size_t next = text.find("R" + std::to_string(1000 + i), at);
        ASSERT_NE(next, std::string::npos) << i;
        at = next;
    }
    // With a single group, the group total and the grand total are the same sum.
    EXPECT_NE(LineWith(pages.back(), "Total Kind: Office chair").find("45,601.50"), std::string::npos);
    EXPECT_NE(LastLineWith(pages.back(), "Total  ").find("45,601.50"), std::string::npos) << pages.back();
    EXPECT_NE(pages.back().find("Total Assets: 300"), std::string::npos);
}

// The same data is laid out at 96, 300 and 1200 dots per inch, and the page count must not change.
TEST(ReportPdf, PaginationDoesNotDependOnTheResolution) {
    auto data = ManyRows(300);
    ReportDocument document(data);
    auto page_layout = ReportDocument::DefaultPageLayout(data.layout);
    std::vector<int> counts;
    for (int resolution : {96, 300, 1200}) {
        ASSERT_TRUE(document.Paginate(page_layout, resolution));
        counts.push_back(document.PageCount());
    }
    EXPECT_EQ(counts[0], counts[1]);
    EXPECT_EQ(counts[1], counts[2]);

    // Drawing onto an image of the laid-out resolution puts ink on the page.
    ASSERT_TRUE(document.Paginate(page_layout, 96));
    // The image is given 96 dots per inch (96 / 0.0254, about 3,780 dots per metre), so fonts are
    // sized as for the layout at that resolution.
    QImage image(page_layout.paintRectPixels(96).size(), QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(96 / 0.0254));
    image.setDotsPerMeterY(qRound(96 / 0.0254));
    image.fill(Qt::white);
    QPainter painter(&image);
    document.DrawPage(painter, 0);
    painter.end();
    int dark = 0;
    // Every second pixel in each direction is sampled, and any pixel darker than mid grey counts
    // as ink.
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2) dark += qGray(image.pixel(x, y)) < 128;
    EXPECT_GT(dark, 500);

    // A progress callback that says stop stops the layout.
    int calls = 0;
    // The callback returns true on its first call and false on its second, so Paginate reports
    // failure and calls it no further: calls ends at 2.
    EXPECT_FALSE(document.Paginate(page_layout, 96, [&](int) { return ++calls < 2; }));
    EXPECT_EQ(calls, 2);
}

// Each group starts a new page, giving three pages, and the group prints no totals. The count is
// of distinct Asset_Seq values: G1's two rows share 1, so four rows count as 3.
TEST(ReportPdf, GroupsOnNewPagesAndACountOfDistinctValues) {
    ReportTable master;
    master.columns = {"Group", "Asset_Seq", "Line"};
    master.rows = {{std::string("G1"), int64_t{1}, std::string("one")},
                   {std::string("G1"), int64_t{1}, std::string("one again")},
                   {std::string("G2"), int64_t{2}, std::string("two")},
                   {std::string("G3"), int64_t{3}, std::string("three")}};
    auto data = Report(R"({"columns": [{"field": "Line", "caption": "Line", "width_mm": 40}],
        "groups": [{"field": "Group", "label": "Group ", "new_page": true, "totals": false}],
        "count_label": "Total Assets:", "count_distinct_field": "Asset_Seq"})",
                       master);
    auto pages = Pages(WriteAndRead(data, "newpage.pdf"));
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_NE(pages[0].find("Group G1"), std::string::npos);
    EXPECT_NE(pages[1].find("Group G2"), std::string::npos);
    // G3 must not share page 2 with G2.
    EXPECT_EQ(pages[1].find("Group G3"), std::string::npos);
    EXPECT_NE(pages[2].find("Total Assets: 3"), std::string::npos) << pages[2];
}

// A cancelled write must keep the file already there, and a write into a missing folder must fail
// with a message. Neither may leave another file in the folder, and a full write must report each
// page number in order.
TEST(ReportPdf, AFailedOrCancelledWriteLeavesNothingBehind) {
    fs::path folder = TestFolder() / "failures";
    fs::create_directories(folder);
    auto data = ManyRows(300);
    std::string error;

    fs::path target = folder / "report.pdf";
    { std::ofstream(target) << "an earlier report"; }
    // The callback allows page 1 and stops at page 2.
    EXPECT_FALSE(WriteReportPdf(data, target.string(), error, [](int page) { return page < 2; }));
    EXPECT_EQ(error, "Cancelled");
    std::ifstream kept(target);
    std::string content((std::istreambuf_iterator<char>(kept)), {});
    EXPECT_EQ(content, "an earlier report");  // a cancelled write leaves the old file as it was

    // The folder named missing does not exist, so the file cannot be created; error is replaced
    // with the new reason.
    EXPECT_FALSE(WriteReportPdf(data, (folder / "missing" / "report.pdf").string(), error));
    EXPECT_NE(error.find("Cannot create"), std::string::npos) << error;

    int files = 0;
    // Only report.pdf, the file written earlier, should be there; any file left by the failed
    // writes would raise the count.
    for (const auto& entry : fs::directory_iterator(folder)) files += entry.is_regular_file();
    EXPECT_EQ(files, 1);

    std::vector<int> pages;
    ASSERT_TRUE(WriteReportPdf(data, target.string(), error, [&](int page) {
        pages.push_back(page);
        return true;
    })) << error;
    EXPECT_GT(pages.size(), 2u);
    EXPECT_EQ(pages.front(), 1);
    // Starting at 1 and ending at the count, the callback saw page numbers 1 to N, and the written
    // PDF must have that many pages.
    EXPECT_EQ(pages.back(), static_cast<int>(pages.size()));
    EXPECT_EQ(Pages(ReadPdfText(target)).size(), pages.size());
}

}  // namespace
}  // namespace quillfen::reports
