#pragma once
// The two product picture windows: a chilled-water coil (FormPhotoCW, from the quick
// selector's "Photo") and a duct blower with coil and filter sections (FormPhotoAll, from its
// "More..."). The pictures are illustrations drawn by the program at the sizes of the windows'
// picture boxes.

#include <QImage>
#include <QWidget>

class QCloseEvent;
class QLabel;
class QPushButton;

// The coil picture, 266 x 259 pixels, and the blower-with-sections picture, 381 x 205 pixels.
QImage ChilledWaterCoilPicture();
QImage DuctBlowerPicture();

class FormPhotoCW : public QWidget {
    Q_OBJECT
public:
    explicit FormPhotoCW(QWidget* parent = nullptr);
    ~FormPhotoCW() override;
    void Form_Load();
    void Command1_Click(); // "More..."
    void CmdDone_Click(); // "Close"

    QLabel* Picture1 = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* CmdDone = nullptr;

protected:
    // Unloaded on closing: the next "Photo" loads (and places) a new window.
    void closeEvent(QCloseEvent* event) override;
};

class FormPhotoAll : public QWidget {
    Q_OBJECT
public:
    explicit FormPhotoAll(QWidget* parent = nullptr);
    ~FormPhotoAll() override;
    void Form_Load();
    void CmdDone_Click(); // "Close"

    QLabel* Picture1 = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* CmdDone = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
};

FormPhotoCW* formPhotoCW();
FormPhotoAll* formPhotoAll();
// Created and loaded (placed) when not open; an open window is returned as it is.
FormPhotoCW* createFormPhotoCW();
FormPhotoAll* createFormPhotoAll();
void destroyPhotoWindows();
