#pragma once
// A filled report laid out on pages and drawn with QPainter: onto a PDF file, a printer
// or the preview. Only QtGui is used, so the command-line tool can write PDFs without a
// display.

#include <QPageLayout>
#include <QPainter>

#include <functional>
#include <memory>
#include <string>

#include "reports/report_data.h"

namespace quillfen::reports {

class ReportDocument {
public:
    explicit ReportDocument(const ReportData& data);
    ~ReportDocument();

    // Lays the report out for pages of `page_layout` drawn at `resolution` dots per inch.
    // `progress` is called with each page laid out and stops the work when it returns false.
    // False when stopped.
    bool Paginate(const QPageLayout& page_layout, int resolution,
                  const std::function<bool(int page)>& progress = {});
    int PageCount() const;
    // Draws page `index` (0-based) on a painter whose device has the laid-out resolution.
    // Coordinates start at the top-left corner of the page layout's paint rectangle, where
    // a QPdfWriter's or QPrinter's painter starts; needs a QGuiApplication (fonts).
    void DrawPage(QPainter& painter, int index) const;

    // The page layout the report asks for: A4, landscape or portrait.
    static QPageLayout DefaultPageLayout(const ReportLayout& layout);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Writes the report as a PDF file (written beside `path` under a unique name and renamed
// into place when complete; removed on failure). False with the reason in `error`.
// `progress` is called with each page written and cancels the file when it returns false.
bool WriteReportPdf(const ReportData& data, const std::string& path, std::string& error,
                    const std::function<bool(int page)>& progress = {});

}  // namespace quillfen::reports
