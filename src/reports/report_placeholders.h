#pragma once
// Placeholders written between two @ signs in report statements, and their values.
//
// The text is expanded in one pass: each placeholder found is replaced and the scan goes
// on after the replacement, so a value that itself holds "@...@" (a company called
// "@DATASQL@") is written as it is.

#include <map>
#include <string>
#include <string_view>

#include "reports/report_context.h"

namespace quillfen::reports {

// Placeholder name with its @ signs -> replacement text.
using PlaceholderValues = std::map<std::string, std::string, std::less<>>;

// The texts of the system record the placeholders read.
struct SystemTexts {
    std::string company_name;
    std::string address;
    std::string custom_field[3];
    std::string custom_list[3];
    std::string abn;
    std::string tfn;
};
SystemTexts ReadSystemTexts(CompanyFile& file);

// The general placeholders of every report. Lowers filter.ReportLevel to the report's
// number of levels, as the expansion of @DATAReportLevel@ does.
PlaceholderValues GeneralPlaceholders(const AReportList& report, ReportFilter& filter,
                                      const CompanyFileState& state, const SystemTexts& system);

// Replaces every placeholder of `values` found in `text`, in one left-to-right pass.
// Text between @ signs that names no placeholder of `values` stays as it is.
std::string ExpandPlaceholders(std::string_view text, const PlaceholderValues& values);

}  // namespace quillfen::reports
