// The main window's status bar: a sunken part for each right edge the
// program measured, its text cut at the part's edge. A screen reader reads
// the texts as the bar's description.
#pragma once

#include <QStatusBar>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class QLabel;

class MainStatusBar final : public QStatusBar {
public:
    // rightEdges: each part's right edge, as StatusTextWidth measures texts.
    MainStatusBar(const std::vector<int32_t>& rightEdges, QWidget* parent);
    void SetText(int32_t part, const std::string& text);
    QString Text(int32_t part) const;

private:
    std::vector<QLabel*> parts_;
};

// A text's width in the status bar's font, with or without a bar.
int32_t StatusTextWidth(std::string_view text);
