// Every shipped report, filled from the sample company with the filter's defaults and
// written as a PDF.

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "data/company_file.h"
#include "model/sample_company.h"
#include "reports/render/report_document.h"
#include "reports/report_data.h"
#include "support/company_fixture.h"
#include "support/recording_prompter.h"

namespace quillfen::reports {
namespace {

// Runs pdftotext with -layout so that columns keep their positions, and "-" sends the text to
// stdout, which is read through popen. The single quotes keep a path that contains spaces as one
// argument. The unique_ptr calls pclose on the pipe, and the function returns an empty string when
// popen fails.
std::string PdfText(const std::string& pdf) {
    std::string command = "pdftotext -layout '" + pdf + "' -";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string text;
    char buffer[4096];
    size_t n;
    while (pipe && (n = fread(buffer, 1, sizeof buffer, pipe.get())) > 0) text.append(buffer, n);
    return text;
}

// Fills every report in the shipped definitions against the sample company, with each filter at
// its default values.
TEST(ShippedReports, EveryReportOfTheSampleCompanyWritesAPdf) {
    test::TempFolder folder;
    const Date today = Date::FromYMD(2025, 9, 3);
    const std::string path = folder.File("SAMPLE.DAT");
    ASSERT_TRUE(CreateSampleCompany(path, true, today).ok);
    test::RecordingPrompter prompter;
    CompanyFile file(prompter);
    ASSERT_TRUE(file.OpenFile(path));

    std::string error;
    const ReportDefinitions* definitions = SharedReportDefinitions(error);
    ASSERT_TRUE(definitions) << error;
    ASSERT_FALSE(definitions->List().empty());

    int written = 0;
    for (const auto& report : definitions->List()) {
        // Failures inside the loop show the title of the report that caused them.
        SCOPED_TRACE(report.sTitle);
        ReportFilter filter;
        // The filter defaults come from the open file's state and the fixed date, so the results
        // do not depend on the real clock.
        ResetReportFilter(filter, file.State(), today);
        ReportOptions options;
        options.today = today;
        FillResult fill = FillReportData(file, *definitions, report.sTitle, filter, options);
        // A report with no rows is skipped, but only when it gives this exact message; any other
        // failure stops the test.
        if (!fill.ok && fill.message == "Nothing to display") continue;
        ASSERT_TRUE(fill.ok) << fill.message;

        // Every report writes to the same file name, so each PDF overwrites the one before it.
        const std::string pdf = folder.File("report.pdf");
        ASSERT_TRUE(WriteReportPdf(fill.data, pdf, error)) << error;
        std::string text = PdfText(pdf);
        EXPECT_NE(text.find("Mossgate Pty Ltd"), std::string::npos) << text;
        EXPECT_NE(text.find(fill.data.heading), std::string::npos) << text;
        EXPECT_NE(text.find("Page 1 of "), std::string::npos) << text;
        ++written;
    }
    // Checks that at least one report wrote a PDF, so the test cannot pass by skipping every
    // report.
    EXPECT_GT(written, 0);
}

}  // namespace
}  // namespace quillfen::reports
