// The main window's status bar: parts at fixed right edges, each a sunken
// box with its text cut at its edge. A screen reader reads the texts as the
// bar's description.
#pragma once

#include <QStatusBar>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class StatusBarWidget final : public QStatusBar {
public:
    // rightEdges: each part's right edge, as measured by StatusTextWidth.
    StatusBarWidget(std::vector<int32_t> rightEdges, QWidget* parent);
    void SetText(int32_t part, const std::string& text);
    QString Text(int32_t part) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    static constexpr int32_t kInsetLeft = 3, kInsetRight = 2;
    // Each part's box, its border included; an empty one for a part with no room.
    std::vector<QRect> PartBoxes() const;

    std::vector<int32_t> edges_;
    std::vector<QString> texts_;
};

// A text's width in the status bar's font, with or without a bar.
int32_t StatusTextWidth(std::string_view text);
