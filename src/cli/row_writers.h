#pragma once
// Rows written as they come, for listings that may run to 100,000 rows or stop early: an
// aligned text table and a JSON array. Nothing holds the whole listing in memory.

#include <nlohmann/json.hpp>

#include <algorithm>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/output.h"
#include "common/stored_text.h"

namespace quillfen::cli {

// Rows as an aligned text table. The column widths come from the header and the first
// rows, held back until there are enough of them; later rows are written at once in those
// widths (a longer value pushes its line out rather than holding every row in memory).
class TableWriter {
public:
    explicit TableWriter(std::vector<std::string> header) : header_(std::move(header)) {
        for (const std::string& name : header_) widths_.push_back(DisplayWidth(name));
    }

    // Stored text is escaped as the other tables escape it.
    void Add(std::vector<std::string> row) {
        for (std::string& cell : row) cell = EscapeForDisplay(cell);
        if (started_) {
            WriteLine(row);
            return;
        }
        for (size_t i = 0; i < row.size() && i < widths_.size(); ++i) {
            widths_[i] = std::max(widths_[i], DisplayWidth(row[i]));
        }
        held_.push_back(std::move(row));
        if (held_.size() >= kRowsForWidths) Start();
    }

    void Finish() {
        if (!started_) Start();
        std::cout.flush();
    }

private:
    static constexpr size_t kRowsForWidths = 1000;

    void Start() {
        started_ = true;
        WriteLine(header_);
        std::vector<std::string> rule;
        for (size_t w : widths_) rule.push_back(std::string(w, '-'));
        WriteLine(rule);
        for (const auto& row : held_) WriteLine(row);
        held_.clear();
        held_.shrink_to_fit();
    }

    void WriteLine(const std::vector<std::string>& row) {
        std::string line;
        for (size_t i = 0; i < row.size(); ++i) {
            line += row[i];
            if (i + 1 < row.size()) {
                const size_t width = DisplayWidth(row[i]);
                line.append((widths_[i] > width ? widths_[i] - width : 0) + 2, ' ');
            }
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        std::cout << line << '\n';
    }

    std::vector<std::string> header_;
    std::vector<size_t> widths_;
    std::vector<std::vector<std::string>> held_;
    bool started_ = false;
};

// A JSON array written one element at a time, laid out as the other commands lay out theirs.
class JsonArrayWriter {
public:
    void Add(const nlohmann::ordered_json& element) {
        std::cout << (count_++ == 0 ? "[\n" : ",\n");
        const std::string text = JsonText(element, 2);
        size_t start = 0;
        while (start <= text.size()) {
            const size_t end = std::min(text.find('\n', start), text.size());
            std::cout << "  " << std::string_view(text).substr(start, end - start);
            if (end == text.size()) break;
            std::cout << '\n';
            start = end + 1;
        }
    }
    // Closes the array, so what was written is valid JSON even when the query stopped early.
    void Finish() {
        std::cout << (count_ == 0 ? "[]\n" : "\n]\n");
        std::cout.flush();
    }

private:
    size_t count_ = 0;
};

}  // namespace quillfen::cli
