// The stand-in for an OLE container. Nothing is embedded on this platform:
// the side file of a drawing (".ola") is kept as its bytes, untouched, and
// written back unchanged; its presentation picture, when it has one, is
// drawn scaled to the container's size.
#pragma once
#include <string>
#include <string_view>
#include <QImage>
#include <QWidget>
#include "platform/bitmap.h"
#include "platform/metafile.h"

// The picture of the presentation stream "\x02OlePres000" of the compound
// file at the side file's start or within its first 64 bytes: a metafile
// picture, a DIB or an enhanced metafile. False when there is none.
struct OlePicture {
    enum Kind { None, Metafile, Bitmap } kind = None;
    TMetafile metafile;
    TBitmap bitmap;
};
bool ReadOlePicture(std::string_view sideFile, OlePicture& picture);

class TOleContainer : public QWidget {
public:
    explicit TOleContainer(QWidget* parent = nullptr);
    bool LoadFromFile(const std::string& path);   // false: unreadable, nothing changed
    void Load(std::string bytes);
    bool SaveToFile(const std::string& path) const;   // false: no object or not written
    void Clear();
    const std::string& Bytes() const { return bytes_; }
    bool HasObject() const { return !bytes_.empty(); }
    bool HasPicture() const { return picture_.kind != OlePicture::None; }
    // The picture scaled to w x h on white; white alone without one.
    QImage Render(int w, int h) const;
    void RenderInto(QImage& onto, const QRect& r) const;   // r may reach outside onto

protected:
    void paintEvent(QPaintEvent*) override;

private:
    std::string bytes_;
    OlePicture picture_;
};

// The frameless form on which printing renders a drawing's OLE object: only
// the container, at the client origin, any position and size up to 3000
// pixels each way, drawn off screen.
class TOleForm : public QWidget {
public:
    explicit TOleForm(QWidget* owner = nullptr);
    TOleContainer* OleContainerP = nullptr;
    void SetClientSize(int w, int h);
    // The client area as the screen would show it.
    QImage Capture() const;
};
