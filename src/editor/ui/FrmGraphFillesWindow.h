// Window TFrmGraphFilles (instance FrmGraphFilles): shows a picture file —
// a bitmap or one of the metafiles the editor writes. When it is activated
// after the program wrote a picture it shows that picture, once: a file the
// user chose stays shown however often the window is activated again.
#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class QScrollArea;

namespace quon {

class TFrmGraphFilles : public QWidget {
    Q_OBJECT

  public:
    explicit TFrmGraphFilles(QWidget* parent = nullptr);

    // Shows the file by its extension (.BMP, .EMF, .WMF, any case); any other
    // kind, or a file that cannot be read, shows nothing.
    void ShowFile(const QString& fileName);
    void btnOpenClick();

    QPushButton* btnOpen = nullptr;
    QScrollArea* ScrollBox1 = nullptr;
    QLabel* Image1 = nullptr;

  protected:
    bool event(QEvent* e) override;

  private:
    // The last picture file as it was when last looked at: its name, time
    // and size.
    QString lastPictureSeen() const;
    QString seen_;
};

extern TFrmGraphFilles* FrmGraphFilles;

} // namespace quon
