#pragma once
// Text between the core (UTF-8 std::string) and Qt (QString).

#include <QString>

#include <string>
#include <string_view>

namespace quillfen::app {

inline QString ToQt(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
inline std::string ToStd(const QString& text) {
    return text.toUtf8().toStdString();
}

}  // namespace quillfen::app
