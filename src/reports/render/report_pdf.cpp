// Writing a report as a PDF file.

#include <QPainter>
#include <QPdfWriter>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <sys/stat.h>
#include <unistd.h>

#include "reports/render/report_document.h"

namespace quillfen::reports {
namespace {

// The dots the pages are laid out in, so nothing is scaled.
constexpr int kPdfResolution = 1200;

// A new empty file beside `path` under a name no other writer uses; empty on failure.
std::string CreateTemporaryBeside(const std::string& path, std::string& error) {
    std::string name = path + ".tmp-XXXXXX";
    int fd = mkstemp(name.data());
    if (fd < 0) {
        error = "Cannot create a file beside " + path + ": " + std::strerror(errno);
        return {};
    }
    // mkstemp makes the file private; the finished report gets a new file's usual mode.
    mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    ::close(fd);
    return name;
}

bool WritePages(const ReportData& data, const std::string& file, std::string& error,
                const std::function<bool(int page)>& progress) {
    QPdfWriter writer(QString::fromStdString(file));
    writer.setResolution(kPdfResolution);
    QPageLayout page_layout = ReportDocument::DefaultPageLayout(data.layout);
    writer.setPageLayout(page_layout);
    writer.setTitle(QString::fromStdString(data.heading));
    writer.setCreator(QStringLiteral("Quillfen Pro"));

    ReportDocument document(data);
    if (!document.Paginate(page_layout, writer.resolution())) {
        error = "Cancelled";
        return false;
    }
    QPainter painter;
    if (!painter.begin(&writer)) {
        error = "Cannot write " + file;
        return false;
    }
    for (int page = 0; page < document.PageCount(); ++page) {
        if (page > 0) writer.newPage();
        document.DrawPage(painter, page);
        if (progress && !progress(page + 1)) {
            painter.end();
            error = "Cancelled";
            return false;
        }
    }
    if (!painter.end()) {
        error = "Cannot write " + file;
        return false;
    }
    std::error_code ec;
    if (std::filesystem::file_size(file, ec) == 0 || ec) {
        error = "Cannot write " + file;
        return false;
    }
    return true;
}

}  // namespace

bool WriteReportPdf(const ReportData& data, const std::string& path, std::string& error,
                    const std::function<bool(int page)>& progress) {
    std::string temporary = CreateTemporaryBeside(path, error);
    if (temporary.empty()) return false;
    bool written = WritePages(data, temporary, error, progress);
    std::error_code ec;
    if (written) {
        std::filesystem::rename(temporary, path, ec);
        if (!ec) return true;
        error = "Cannot write " + path + ": " + ec.message();
    }
    std::filesystem::remove(temporary, ec);
    return false;
}

}  // namespace quillfen::reports
