// The tax schedule, the worksheet and a pool statement printed from the shipped
// definitions over a register, read back with pdftotext.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <regex>

#include "reports/render/report_document.h"
#include "unit/reports/worksheet_fixture.h"

namespace quillfen::test {
namespace {

// Returns an empty string when popen fails. Otherwise it reads pdftotext's layout text in
// 4096-byte chunks until end of file.
std::string PdfText(const std::string& pdf) {
    const std::string command = "pdftotext -layout '" + pdf + "' -";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string text;
    if (!pipe) return text;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe.get())) > 0) text.append(buffer, n);
    return text;
}

// The line holding `needle`, its runs of blanks made one; empty when none.
std::string Line(const std::string& text, const std::string& needle) {
    // Returns only the first line that contains the needle.
    std::stringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.find(needle) != std::string::npos) {
            // With -layout, columns are padded with runs of spaces. Each run becomes a single
            // space, and then one leading and one trailing space are removed. For example, "
            // Total    75,158.00 " becomes "Total 75,158.00", so the expected strings do not
            // depend on column widths.
            return std::regex_replace(std::regex_replace(line, std::regex(" +"), " "),
                                      std::regex("^ | $"), "");
        }
    }
    return {};
}

class TaxReportsPdfTest : public WorksheetTest {
  public:
    // Prints one report from the shipped definitions and returns its text. It uses EXPECT rather
    // than ASSERT, so a failed fill or write is recorded and the Line checks that follow compare
    // against empty or stale text.
    std::string Print(std::string_view title) {
        std::string error;
        const reports::ReportDefinitions* definitions = reports::SharedReportDefinitions(error);
        EXPECT_NE(definitions, nullptr) << error;
        if (!definitions) return {};
        // The filter is reset to its defaults as at 30 June 2024 on each call, so one printed
        // report does not change the filter of the next.
        reports::ResetReportFilter(filter_, file_.State(), D(2024, 6, 30));
        const reports::FillResult filled =
            reports::FillReportData(file_, *definitions, title, filter_, options_);
        EXPECT_TRUE(filled.ok) << filled.message;
        // Each report gets a PDF named after its title, so the three prints in a test do not
        // overwrite each other.
        const std::string pdf = folder_.File(std::string(title) + ".pdf");
        EXPECT_TRUE(reports::WriteReportPdf(filled.data, pdf, error)) << error;
        return PdfText(pdf);
    }
};

TEST_F(TaxReportsPdfTest, ScheduleWorksheetAndItems) {
    // The register must exist before any report is printed.
    BuildRegister();

    const std::string schedule = Print("Depreciation Schedule");
    EXPECT_EQ(Line(schedule, "Depreciation Schedule 2024"), "Depreciation Schedule 2024");
    EXPECT_EQ(Line(schedule, "A Assets each costing less"),
              "A Assets each costing less than $1,000 1,550");
    EXPECT_EQ(Line(schedule, "B Assets each costing"),
              "B Assets each costing $1,000 or more 5,500");
    // The schedule shows whole dollars. The worksheet's decline in value of 12,366.72 appears here
    // rounded to 12,367.
    EXPECT_EQ(Line(schedule, "J Total deduction"),
              "J Total deduction for decline in value - diminishing value method 12,367");
    EXPECT_EQ(Line(schedule, "P Closing pool"), "P Closing pool balance for this income year");
    EXPECT_EQ(Line(schedule, "T Motor vehicles"), "T Motor vehicles 30,000");
    // Checks that the whole schedule fits on one page.
    EXPECT_NE(Line(schedule, "Page 1 of 1"), "");

    // The worksheet's totals agree with the schedule: its decline in value is I and J,
    // its closing values K.
    const std::string worksheet = Print("Depreciating Assets Worksheet");
    EXPECT_EQ(Line(worksheet, "Balancing adjustment relief"),
              "Balancing adjustment relief on sales: 75.00");
    EXPECT_EQ(Line(worksheet, "Total"),
              "Total 75,158.00 38,300.00 2,600.00 300.00 870.00 7,310.80 12,366.72 91,237.20");

    const std::string items = Print("Capital Allowances Schedule");
    EXPECT_EQ(Line(items, "D Have you self-assessed"),
              "D Have you self-assessed the effective life of any of these assets?");
    // Asset numbers are printed padded with zeros to ten digits.
    EXPECT_EQ(Line(items, "Ute"), "0000000007 Ute 68,108.00");
    EXPECT_EQ(Line(items, "Server"), "0000000009 Server 1,000.00");
    EXPECT_EQ(
        Line(items, "Total J"),
        "Total J Total deduction for decline in value \u2013 diminishing value method 12,366.72");
    EXPECT_EQ(Line(items, "YES"), "YES");
}

// Replaces the pool history with a single 2024 row: an opening balance of 200, 50 pooled, a stored
// depreciation of 30 and no sales. It then turns on System_GeneralPool_Full.
TEST_F(TaxReportsPdfTest, GeneralPoolWrittenOffWhole) {
    Db().Execute("DELETE FROM tblGeneralPooling");
    Db().Execute(
        "INSERT INTO tblGeneralPooling (GeneralPooling_Fin_Year, GeneralPooling_Open_Balance, "
        "GeneralPooling_Assets_Pooled, GeneralPooling_Adjustments, GeneralPooling_Depreciation, "
        "GeneralPooling_Sales) VALUES (2024, ?, ?, 0, ?, 0)",
        Amount("200"), Amount("50"), Amount("30"));
    Db().Execute("UPDATE tblSystem SET System_GeneralPool_Full = 1");
    const std::string text = Print("General Pool Statement");
    EXPECT_EQ(Line(text, "Balances below"),
              "Balances below 300 dollars are written off: written off this year");
    EXPECT_EQ(Line(text, "Opening pool balance"), "Opening pool balance 200.00");
    // The opening 200 plus the 50 pooled gives 250, which is under 300. The statement therefore
    // deducts all 250 instead of the stored 30 and closes at 0.
    EXPECT_EQ(Line(text, "Balance before the deduction"), "Balance before the deduction 250.00");
    EXPECT_EQ(Line(text, "Deduction for the year"), "Deduction for the year 250.00");
    EXPECT_EQ(Line(text, "Closing pool balance"), "Closing pool balance 0.00");
}

}  // namespace
}  // namespace quillfen::test
