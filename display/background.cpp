#include "display/background.h"

#include "display/jpeg_picture.h"
#include "display/progress_scope.h"
#include "platform/gdi/blit.h"
#include "platform/gdi/draw.h"

namespace {

// The whole picture onto the board area; its proportions are not kept.
void StretchOverBoard(Display& d, const Picture& picture) {
    SelectObject(d.sourceDc, const_cast<Picture*>(&picture));
    StretchBlt(d.frameDc, 0, 0, d.geometry.boardWidth, d.geometry.boardHeight, d.sourceDc, 0, 0, picture.width,
               picture.height, SRCCOPY);
    SelectObject(d.sourceDc, static_cast<Picture*>(nullptr));
}

void Repaint(Display& d) { d.ui.InvalidateRect(d.mainWindow, nullptr, true); }

FileDialogRequest PictureDialog() {
    FileDialogRequest request;
    request.title = "Выберите картинку для фона";
    request.filterName = "JPEG image files (*.jpg)";
    request.filterPattern = "*.jpg";
    request.flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST;
    return request;
}

}  // namespace

void DrawBackground(Display& d) {
    if (d.settings.BitmapBackground == 1 && d.backgroundPicture) {
        StretchOverBoard(d, *d.backgroundPicture);
        return;
    }
    FillRect(d.frameDc, {0, 0, d.geometry.boardWidth, d.geometry.boardHeight}, d.backgroundBrush);
}

void DrawEndPicture(Display& d) {
    if (!d.endPicture) {
        ProgressScope progress(d);
        d.endPicture = JpegResourcePicture(d.jpeg, d.program, JPG_END, JPG_END_SIZE);
    }
    if (d.endPicture) StretchOverBoard(d, *d.endPicture);
}

void LoadBackgroundPicture(Display& d, const std::string& name) {
    d.backgroundPicture.reset();
    d.backgroundPicture = name == DEFAULT_PATH ? JpegResourcePicture(d.jpeg, d.program, IDJ_DEF_BCKG, IDJ_DEF_BCKG_SIZE)
                                               : JpegFilePicture(d.jpeg, name);
}

void MakeBackgroundBrush(Display& d) {
    d.backgroundBrush = Brush{RgbFromColorref(COLORREF(d.settings.BackgroundColor)), false};
}

void ChooseBackgroundColor(Display& d) {
    ColorDialogRequest request;
    request.initialColor = COLORREF(d.settings.BackgroundColor);
    request.customColors = d.customColors;
    request.flags = CC_RGBINIT | CC_FULLOPEN;
    const std::optional<ColorDialogResult> chosen = d.ui.ChooseColor(d.mainWindow, request);
    if (!chosen) return;
    d.customColors = chosen->customColors;
    d.settings.BackgroundColor = int32_t(chosen->color & 0xFFFFFF);
    MakeBackgroundBrush(d);
    d.settings.BitmapBackground = 0;
    Repaint(d);
}

void ChooseBackgroundPicture(Display& d) {
    const std::optional<std::string> path = d.ui.GetOpenFileName(d.mainWindow, PictureDialog());
    if (!path) return;
    d.settings.BackgroundFile = *path;
    {
        ProgressScope progress(d);
        LoadBackgroundPicture(d, *path);
    }
    d.settings.BitmapBackground = 1;
    Repaint(d);
}

void UseDefaultBackground(Display& d) {
    d.settings.BackgroundFile = DEFAULT_PATH;
    {
        ProgressScope progress(d);
        LoadBackgroundPicture(d, DEFAULT_PATH);
    }
    d.settings.BitmapBackground = 1;
    Repaint(d);
}
