#include "qtbackend.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <vector>

#include "mapping.h"
#include "paint.h"

namespace wkit {
namespace {

void postEvent(Kit* kit, int type, int window = 0, int entry2 = 0) {
    if (kit == nullptr) return;
    Event e;
    e.type = type;
    e.record.setInteger(1, window);
    e.record.setInteger(2, entry2);
    kit->post(e);
}

// "ICON1": a blue temperature profile under a temperature axis.
QIcon programIcon() {
    QIcon icon;
    for (int size : {16, 32, 48}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::white);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.scale(size / 32.0, size / 32.0);
        p.setPen(QPen(QColor(96, 96, 96), 1.5));
        p.drawLine(QPointF(3, 4), QPointF(29, 4));
        p.drawLine(QPointF(3, 4), QPointF(3, 30));
        QPainterPath profile;
        profile.moveTo(25, 6);
        profile.lineTo(24, 11);
        profile.cubicTo(22, 16, 12, 16, 10, 21);
        profile.lineTo(8, 29);
        p.setPen(QPen(QColor(0, 0, 235), 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(profile);
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

QRect availableArea(const QWidget* near) {
    QScreen* screen = near != nullptr && near->screen() != nullptr
                          ? near->screen()
                          : QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

// The drawing area: the display list at the area's current size. Its mouse
// events reach the program in the units of the last primitive drawn (the
// kit's own 0 to 1 while nothing is), as the drawing stands on the screen.
class Canvas : public QWidget {
  public:
    explicit Canvas(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFocusPolicy(Qt::StrongFocus);
        // Moves without a button held, too; the kit drops them while off.
        setMouseTracking(true);
    }
    void attach(Kit* kit) { kit_ = kit; }

    // The display list changed: one repaint is asked for until it is done,
    // however many primitives a redraw adds meanwhile.
    void changed() {
        if (pending_) return;
        pending_ = true;
        update();
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        pending_ = false;
        QPainter painter(this);
        if (kit_ != nullptr)
            paintDisplayList(painter, kit_->display(), width(), height());
        else
            painter.fillRect(rect(), Qt::white);
    }

    // A double click comes as a second press.
    void mousePressEvent(QMouseEvent* e) override { button(MouseButDown, e); }
    void mouseReleaseEvent(QMouseEvent* e) override { button(MouseButUp, e); }
    void mouseMoveEvent(QMouseEvent* e) override {
        postMouse(MouseMove, 0, e->position().toPoint());
    }

  private:
    void button(int type, QMouseEvent* e) {
        // The kit numbers three buttons only.
        if (const int number = mouseButtonNumber(e->button()); number != 0)
            postMouse(type, number, e->position().toPoint());
    }

    void postMouse(int type, int button, QPoint pixel) {
        if (kit_ == nullptr || !kit_->eventEnabled(type)) return;
        const auto& items = kit_->display().items();
        const QPointF at =
            unitsAtPixel(items.empty() ? Units{} : items.back().units, width(), height(), pixel);
        Event e;
        e.type = type;
        e.record.setInteger(1, 0);
        e.record.setInteger(2, button);
        e.record.setInteger(6, pixel.x());
        e.record.setInteger(7, pixel.y());
        e.record.setReal(8, static_cast<float>(at.x()));
        e.record.setReal(9, static_cast<float>(at.y()));
        kit_->post(e);
    }

    Kit* kit_ = nullptr;
    bool pending_ = false;
};

class MainWindow : public QMainWindow {
  public:
    MainWindow() : canvas_(new Canvas(this)) { setCentralWidget(canvas_); }

    Canvas* canvas() const { return canvas_; }

    void attach(Kit* kit) {
        kit_ = kit;
        canvas_->attach(kit);
    }
    Kit* kit() const { return kit_; }

    // Watches the platform window for exposure; it exists once created.
    void watchExposure() {
        if (QWindow* w = windowHandle()) w->installEventFilter(this);
    }

    // Puts the outer frame, title bar and borders included, on frame. The
    // borders are known only once the window shows (a window manager's at
    // its first exposure): each call fits the frame to those known now.
    void placeFrame(const QRect& frame) {
        target_ = frame;
        fitFrame();
    }

  protected:
    void keyPressEvent(QKeyEvent* e) override {
        const auto k = mainKeyFromQt(e->key(), e->modifiers());
        if (!k || kit_ == nullptr) return QMainWindow::keyPressEvent(e);
        kit_->mainWindowKey(k->key, k->shift, k->ctrl, k->alt, k->code);
    }

    // Tab is the program's key like any other, not a move between widgets.
    bool focusNextPrevChild(bool) override { return false; }

    // The program decides whether the window closes.
    void closeEvent(QCloseEvent* e) override {
        e->ignore();
        postEvent(kit_, CloseRequest);
    }

    void resizeEvent(QResizeEvent* e) override {
        QMainWindow::resizeEvent(e);
        // The window's own placement is no resize of the program's.
        if (placedSize_ && e->size() == *placedSize_) {
            placedSize_.reset();
            return;
        }
        if (shownOnce_) postEvent(kit_, Resize);
    }

    void changeEvent(QEvent* e) override {
        QMainWindow::changeEvent(e);
        if (e->type() != QEvent::WindowStateChange) return;
        const auto old = static_cast<QWindowStateChangeEvent*>(e)->oldState();
        // Some platforms keep a minimised window "exposed": restoring it
        // must still count as an exposure, once.
        if (windowState().testFlag(Qt::WindowMinimized))
            exposed_ = false;
        else if (old.testFlag(Qt::WindowMinimized))
            becameExposed();
    }

    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::Expose && watched == windowHandle()) {
            if (windowHandle()->isExposed())
                becameExposed();
            else
                exposed_ = false;
        }
        return QMainWindow::eventFilter(watched, e);
    }

  private:
    // An expose event of a window that already shows is only a repaint.
    void becameExposed() {
        if (exposed_) return;
        exposed_ = true;
        if (!shownOnce_ && target_) {
            fitFrame();
            target_.reset();
        }
        shownOnce_ = true;
        postEvent(kit_, Expose);
    }

    void fitFrame() {
        if (!target_) return;
        const QRect frame = frameGeometry();
        const QRect inner = geometry();
        const QSize size(target_->width() - (frame.width() - inner.width()),
                         target_->height() - (frame.height() - inner.height()));
        if (size != this->size()) {
            placedSize_ = size;
            resize(size);
        }
        // A window's position is its frame's.
        move(target_->topLeft());
    }

    Canvas* canvas_;
    Kit* kit_ = nullptr;
    bool exposed_ = false;
    bool shownOnce_ = false;
    std::optional<QRect> target_;      // the frame's place until the window first shows
    std::optional<QSize> placedSize_;  // the size the placement asked for, until it comes
};

// One of the program's dialogs: the template's controls over the shared
// field model.
class KitDialog : public QDialog {
  public:
    KitDialog(Kit& kit, DialogState& state, QWidget* parent);

    // The kit dropped the model: no handler may touch it any more.
    void detach() { state_ = nullptr; }
    void refresh(int field);
    // Puts the focus where the model has it, the text selected as it says.
    void showModelFocus(Qt::FocusReason reason);

    void reject() override { pressButton(2); }

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    // Tab and Shift+Tab follow the model's tab stops.
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent* e) override {
        if (!dialogKey(e)) QDialog::keyPressEvent(e);
    }
    void closeEvent(QCloseEvent* e) override {
        e->ignore();
        pressButton(2);
    }

  private:
    const ControlTemplate& control(std::size_t i) const { return *state_->fields()[i].tmpl; }
    std::size_t indexOf(const QObject* widget) const;
    QWidget* widgetOf(int field) const;
    void build();
    void refreshIndex(std::size_t i);
    void refreshRun(int run);
    bool dialogKey(QKeyEvent* e);
    bool refusedChars(std::size_t i, const QKeyEvent* e) const;
    void focusEntered(std::size_t i);
    void holdFocus();
    void userText(std::size_t i, const QString& text);
    void userButton(std::size_t i);
    void userRadio(std::size_t i);
    void userCheck(std::size_t i, bool on);
    void userChoose(std::size_t i, int index);
    void refused(std::size_t i);
    void pressButton(int id);

    Kit& kit_;
    DialogState* state_;
    int id_;
    std::vector<QWidget*> widgets_;  // by template index
    std::vector<int> runs_;          // group run of each control
    std::map<int, QButtonGroup*> radioGroups_;
};

KitDialog::KitDialog(Kit& kit, DialogState& state, QWidget* parent)
    : QDialog(parent), kit_(kit), state_(&state), id_(state.id()) {
    const DialogTemplate& t = state.tmpl();
    setModal(false);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowTitle(fromKitText(t.caption));
    QFont font(fromKitText(t.fontName), t.fontPoints > 0 ? t.fontPoints : 8);
    // Without the dialog's own font, take one of its proportions: the texts
    // were fitted to their rectangles in it, and a wider face cuts them off.
    font.setFamilies({fromKitText(t.fontName), "Liberation Sans", "Arimo", "Arial"});
    font.setStyleHint(QFont::SansSerif);
    setFont(font);
    build();
}

void KitDialog::build() {
    const QFontMetrics metrics(font(), this);
    DialogBaseUnits base = dialogBaseUnits(metrics);
    const DialogTemplate& t = state_->tmpl();
    // The templates were fitted to the dialog's own font; a face of other
    // proportions would cut texts off, so the whole layout widens until
    // every text fits its rectangle (at most to twice its width).
    const int indicator = style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) + 8;
    const int widest = base.x * 2;
    for (const ControlTemplate& c : t.controls) {
        int extra = 0;
        switch (c.kind) {
            case ControlKind::staticText:
                extra = 2;
                break;
            case ControlKind::radio:
            case ControlKind::checkBox:
                extra = indicator;
                break;
            default:
                continue;
        }
        if (c.width <= 0 || c.text.empty()) continue;
        const int need = metrics.horizontalAdvance(withoutMnemonics(fromKitText(c.text))) + extra;
        base.x = std::min(widest, std::max(base.x, (need * 4 + c.width - 1) / c.width));
    }
    setFixedSize(dialogUnitsToPixelsX(t.width, base), dialogUnitsToPixelsY(t.height, base));

    int run = -1;
    for (std::size_t i = 0; i < state_->fields().size(); ++i) {
        const ControlTemplate& c = control(i);
        if (c.groupStart || i == 0) ++run;
        runs_.push_back(run);
        const QString text = fromKitText(c.text);
        QRect r = dialogRectToPixels(c.x, c.y, c.width, c.height, base);
        QWidget* w = nullptr;
        switch (c.kind) {
            case ControlKind::edit:
            case ControlKind::integerEdit:
            case ControlKind::realEdit: {
                auto* e = new QLineEdit(this);
                e->setFrame(c.border);
                if (c.align == TextAlign::right) e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                connect(e, &QLineEdit::textEdited, this,
                        [this, i](const QString& s) { userText(i, s); });
                w = e;
                break;
            }
            case ControlKind::radio: {
                auto* b = new QRadioButton(text, this);
                // Exclusive within its run only, through the run's group.
                b->setAutoExclusive(false);
                QButtonGroup*& g = radioGroups_[run];
                if (g == nullptr) g = new QButtonGroup(this);
                g->addButton(b);
                connect(b, &QAbstractButton::clicked, this, [this, i] { userRadio(i); });
                w = b;
                break;
            }
            case ControlKind::checkBox: {
                auto* b = new QCheckBox(text, this);
                connect(b, &QAbstractButton::clicked, this,
                        [this, i](bool on) { userCheck(i, on); });
                w = b;
                break;
            }
            case ControlKind::pushButton:
            case ControlKind::defaultPushButton: {
                auto* b = new QPushButton(text, this);
                // Enter presses the template's default button, never the
                // focused one.
                b->setAutoDefault(false);
                b->setDefault(c.kind == ControlKind::defaultPushButton);
                connect(b, &QAbstractButton::clicked, this, [this, i] { userButton(i); });
                w = b;
                break;
            }
            case ControlKind::staticText: {
                auto* l = new QLabel(this);
                l->setTextFormat(Qt::PlainText);
                l->setWordWrap(true);
                l->setAlignment((c.align == TextAlign::right ? Qt::AlignRight : Qt::AlignLeft) |
                                Qt::AlignTop);
                w = l;
                break;
            }
            case ControlKind::groupBox:
                w = new QGroupBox(text, this);
                // Behind the controls it frames, whatever the template order.
                w->lower();
                break;
            case ControlKind::dropDownList: {
                auto* b = new QComboBox(this);
                b->setEditable(false);
                // The template's height includes the dropped list.
                r.setHeight(b->sizeHint().height());
                connect(b, &QComboBox::activated, this,
                        [this, i](int index) { userChoose(i, index); });
                w = b;
                break;
            }
            case ControlKind::etchedLine: {
                auto* f = new QFrame(this);
                f->setFrameShape(QFrame::HLine);
                f->setFrameShadow(QFrame::Sunken);
                w = f;
                break;
            }
        }
        w->setObjectName(QString::number(c.id));
        w->setGeometry(r);
        // Texts, frames and lines take no clicks: those go to the controls
        // beneath or around them, as in a Windows dialog.
        if (c.kind == ControlKind::staticText || c.kind == ControlKind::groupBox ||
            c.kind == ControlKind::etchedLine)
            w->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Radio buttons keep tab focus so that arrow keys move within their run.
        if (w->focusPolicy() != Qt::NoFocus && !c.tabStop && c.kind != ControlKind::radio)
            w->setFocusPolicy(Qt::ClickFocus);
        w->installEventFilter(this);
        widgets_.push_back(w);
    }

    // Tab order is template order; a static text's mnemonic leads to the
    // next control that takes the focus.
    QWidget* previous = nullptr;
    for (std::size_t i = 0; i < widgets_.size(); ++i) {
        QWidget* w = widgets_[i];
        if (auto* l = qobject_cast<QLabel*>(w)) {
            for (std::size_t j = i + 1; j < widgets_.size(); ++j) {
                if (widgets_[j]->focusPolicy() & Qt::TabFocus) {
                    l->setBuddy(widgets_[j]);
                    break;
                }
            }
        }
        if (w->focusPolicy() == Qt::NoFocus) continue;
        if (previous != nullptr) setTabOrder(previous, w);
        previous = w;
    }
    for (std::size_t i = 0; i < widgets_.size(); ++i) refreshIndex(i);
}

std::size_t KitDialog::indexOf(const QObject* widget) const {
    const auto it = std::find(widgets_.begin(), widgets_.end(), widget);
    return static_cast<std::size_t>(it - widgets_.begin());
}

QWidget* KitDialog::widgetOf(int field) const {
    if (state_ == nullptr) return nullptr;
    for (std::size_t i = 0; i < widgets_.size(); ++i)
        if (control(i).id == field) return widgets_[i];
    return nullptr;
}

void KitDialog::refresh(int field) {
    if (state_ == nullptr) return;
    for (std::size_t i = 0; i < widgets_.size(); ++i)
        if (control(i).id == field) refreshIndex(i);
}

void KitDialog::refreshIndex(std::size_t i) {
    const FieldState& f = state_->fields()[i];
    QWidget* w = widgets_[i];
    const QSignalBlocker block(w);
    w->setEnabled(f.enabled);
    const QString text = fromKitText(f.text);
    switch (f.tmpl->kind) {
        case ControlKind::edit:
        case ControlKind::integerEdit:
        case ControlKind::realEdit: {
            auto* e = static_cast<QLineEdit*>(w);
            if (e->text() != text) e->setText(text);
            break;
        }
        case ControlKind::radio:
            refreshRun(runs_[i]);
            break;
        case ControlKind::checkBox:
        case ControlKind::pushButton:
        case ControlKind::defaultPushButton: {
            auto* b = static_cast<QAbstractButton*>(w);
            b->setText(text);
            b->setChecked(f.checked);
            break;
        }
        case ControlKind::staticText: {
            auto* l = static_cast<QLabel*>(w);
            l->setText(l->buddy() != nullptr ? text : withoutMnemonics(text));
            break;
        }
        case ControlKind::groupBox:
            static_cast<QGroupBox*>(w)->setTitle(text);
            break;
        case ControlKind::dropDownList: {
            auto* b = static_cast<QComboBox*>(w);
            QStringList items;
            for (const auto& item : f.items) items << fromKitText(item);
            QStringList shown;
            for (int k = 0; k < b->count(); ++k) shown << b->itemText(k);
            if (shown != items) {
                b->clear();
                b->addItems(items);
            }
            b->setCurrentIndex(f.selected - 1);
            break;
        }
        case ControlKind::etchedLine:
            break;
    }
}

void KitDialog::refreshRun(int run) {
    const auto g = radioGroups_.find(run);
    if (g == radioGroups_.end()) return;
    // An exclusive group cannot show "none checked", which the model allows.
    g->second->setExclusive(false);
    for (std::size_t i = 0; i < widgets_.size(); ++i) {
        if (runs_[i] != run || control(i).kind != ControlKind::radio) continue;
        const QSignalBlocker block(widgets_[i]);
        static_cast<QAbstractButton*>(widgets_[i])->setChecked(state_->fields()[i].checked);
    }
    g->second->setExclusive(true);
}

bool KitDialog::dialogKey(QKeyEvent* e) {
    if (state_ == nullptr) return false;
    switch (e->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // At once, whatever the focused field holds.
            if (const int b = state_->enterButton(); b != 0) pressButton(b);
            return true;
        case Qt::Key_Escape:
            pressButton(2);
            return true;
        default:
            return false;
    }
}

bool KitDialog::refusedChars(std::size_t i, const QKeyEvent* e) const {
    const QString text = e->text();
    if (text.isEmpty()) return false;
    // Control characters are editing keys and shortcuts (Backspace, Ctrl+V).
    for (const QChar c : text)
        if (c.unicode() < 32 || c.unicode() == 127) return false;
    for (const QChar c : text)
        if (c.unicode() > 255 ||
            !state_->acceptsChar(control(i).id, static_cast<char>(c.unicode())))
            return true;
    return false;
}

bool KitDialog::eventFilter(QObject* watched, QEvent* e) {
    const std::size_t i = indexOf(watched);
    if (state_ == nullptr || i >= widgets_.size()) return QDialog::eventFilter(watched, e);
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (dialogKey(k)) return true;
        if (qobject_cast<QLineEdit*>(widgets_[i]) != nullptr && refusedChars(i, k)) {
            QApplication::beep();
            return true;
        }
    } else if (e->type() == QEvent::FocusIn) {
        // Focus back from a list's own popup is no move.
        if (static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason) focusEntered(i);
    }
    return QDialog::eventFilter(watched, e);
}

bool KitDialog::focusNextPrevChild(bool next) {
    if (state_ == nullptr) return QDialog::focusNextPrevChild(next);
    if (state_->tabFocus(!next))
        showModelFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    else
        holdFocus();
    return true;
}

void KitDialog::showModelFocus(Qt::FocusReason reason) {
    if (state_ == nullptr) return;
    QWidget* w = widgetOf(state_->focus());
    if (w == nullptr) {
        // Nothing takes the focus: no control shows it.
        if (QWidget* f = focusWidget()) f->clearFocus();
        return;
    }
    w->setFocus(reason);
    auto* e = qobject_cast<QLineEdit*>(w);
    if (e != nullptr && state_->focusTextSelected()) e->selectAll();
}

void KitDialog::focusEntered(std::size_t i) {
    if (!state_->moveFocus(control(i).id)) holdFocus();
}

void KitDialog::holdFocus() {
    // The field that has the focus holds a text it must not leave with.
    QApplication::beep();
    QPointer<QWidget> holder = widgetOf(state_->focus());
    if (holder == nullptr) return;
    QTimer::singleShot(0, holder, [holder] {
        if (holder == nullptr) return;
        holder->setFocus(Qt::OtherFocusReason);
        if (auto* e = qobject_cast<QLineEdit*>(holder.data())) e->selectAll();
    });
}

void KitDialog::refused(std::size_t i) {
    // A refusal on the way in was already announced when the focus arrived.
    if (!widgets_[i]->hasFocus()) QApplication::beep();
    refreshIndex(i);
}

void KitDialog::userText(std::size_t i, const QString& text) {
    if (state_ == nullptr) return;
    const int id = control(i).id;
    auto* e = static_cast<QLineEdit*>(widgets_[i]);
    const bool whole = state_->userType(id, toKitText(text));
    if (!whole) QApplication::beep();
    const QString model = fromKitText(state_->fields()[i].text);
    if (model != text) {
        // Dropped characters: the field shows what the model took.
        const auto cursor = e->cursorPosition() - (text.size() - model.size());
        const QSignalBlocker block(e);
        e->setText(model);
        e->setCursorPosition(static_cast<int>(std::clamp<qsizetype>(cursor, 0, model.size())));
    }
    if (whole || state_->focus() == id) kit_.userEdited(*state_, id);
}

void KitDialog::userButton(std::size_t i) {
    if (state_ == nullptr) return;
    const int id = control(i).id;
    if (!state_->moveFocus(id)) {
        if (!widgets_[i]->hasFocus()) QApplication::beep();
        return;
    }
    pressButton(id);
}

void KitDialog::userRadio(std::size_t i) {
    if (state_ == nullptr) return;
    const int id = control(i).id;
    if (state_->userRadio(id)) {
        refreshRun(runs_[i]);
        kit_.userEdited(*state_, id);
    } else {
        refused(i);
    }
}

void KitDialog::userCheck(std::size_t i, bool on) {
    if (state_ == nullptr) return;
    const int id = control(i).id;
    if (state_->userCheck(id, on))
        kit_.userEdited(*state_, id);
    else
        refused(i);
}

void KitDialog::userChoose(std::size_t i, int index) {
    if (state_ == nullptr) return;
    const int id = control(i).id;
    if (state_->userChoose(id, index + 1))
        kit_.userEdited(*state_, id);
    else
        refused(i);
}

void KitDialog::pressButton(int id) {
    if (state_ != nullptr) postEvent(&kit_, PushButton, id_, id);
}

// Open mode over an existing folder; a new file name is taken once the
// user confirms it (nothing is created).
class FileDialog : public QFileDialog {
  public:
    FileDialog(QWidget* parent, const QString& title) : QFileDialog(parent, title) {
        setOption(QFileDialog::DontUseNativeDialog, true);
        setFileMode(QFileDialog::AnyFile);
        setAcceptMode(QFileDialog::AcceptOpen);
    }

    void accept() override {
        const QStringList files = selectedFiles();
        if (files.isEmpty()) return;
        const QFileInfo info(files.first());
        if (!info.isDir()) {
            if (!info.absoluteDir().exists()) {
                QMessageBox::warning(
                    this, windowTitle(),
                    QStringLiteral("%1\nThe folder does not exist.\nCheck the path.")
                        .arg(QDir::toNativeSeparators(info.absolutePath())));
                return;
            }
            if (!info.exists() &&
                QMessageBox::question(
                    this, windowTitle(),
                    QStringLiteral("%1\nThis file does not exist.\nCreate the file?")
                        .arg(info.fileName())) != QMessageBox::Yes)
                return;
        }
        QFileDialog::accept();
    }
};

QString hostText(const std::filesystem::path& p) {
    return QString::fromStdString(p.string());
}

}  // namespace

struct QtBackend::Impl {
    Kit* kit = nullptr;
    MainWindow* window = nullptr;
    std::map<int, KitDialog*> dialogs;

    KitDialog* dialog(int id) const {
        const auto it = dialogs.find(id);
        return it == dialogs.end() ? nullptr : it->second;
    }

    // Message boxes and the file dialog sit over the dialog in use, else
    // over the main window.
    QWidget* parentForModal() const {
        if (kit != nullptr)
            if (DialogState* d = kit->shownDialog())
                if (KitDialog* w = dialog(d->id()); w != nullptr && w->isVisible()) return w;
        return window;
    }

    void destroyDialogs() {
        for (auto& [id, d] : dialogs) d->detach();
        for (auto& [id, d] : dialogs) delete d;
        dialogs.clear();
    }

    void destroyWindow() {
        if (window == nullptr) return;
        // Dialogs still loaded outlive the window they sat over.
        for (auto& [id, d] : dialogs) d->setParent(nullptr, d->windowFlags());
        window->attach(nullptr);
        delete window;
        window = nullptr;
    }
};

QtBackend::QtBackend() : impl_(std::make_unique<Impl>()) {
    // The program ends itself; closing windows must not stop Qt's loops
    // (a message box's, say) behind its back.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr)
        QGuiApplication::setQuitOnLastWindowClosed(false);
}

QtBackend::~QtBackend() {
    impl_->destroyDialogs();
    impl_->destroyWindow();
}

void QtBackend::attach(Kit& kit) {
    impl_->kit = &kit;
}

void QtBackend::initialise() {
    QGuiApplication::setQuitOnLastWindowClosed(false);
}

void QtBackend::openWindow(const WindowDescription& window, const MenuResource* menu) {
    impl_->destroyWindow();
    auto* w = new MainWindow();
    impl_->window = w;
    w->attach(impl_->kit);
    w->setWindowTitle(fromKitText(window.title));
    w->setWindowIcon(programIcon());
    // Dialogs loaded before this window now sit over it.
    for (auto& [id, d] : impl_->dialogs) d->setParent(w, d->windowFlags());
    if (menu != nullptr) {
        for (const auto& item : menu->items) {
            QAction* a = w->menuBar()->addAction(fromKitText(item.text));
            QObject::connect(a, &QAction::triggered, w, [w, command = item.command] {
                postEvent(w->kit(), MenuSelect, 0, command);
            });
        }
    }
    const QRect area = availableArea(nullptr);
    const int width = window.width > 0 ? window.width : area.width() * 8 / 10;
    const int height = window.height > 0 ? window.height : area.height() * 8 / 10;
    const int x = window.x >= 0 ? window.x : area.x() + (area.width() - width) / 2;
    const int y = window.y >= 0 ? window.y : area.y() + (area.height() - height) / 2;
    // Borders unknown yet: the inner size first, fitted once shown.
    w->resize(width, height);
    w->move(x, y);
    w->winId();  // the platform window, to watch its exposure from the start
    w->watchExposure();
    w->show();
    QCoreApplication::processEvents();
    w->placeFrame(QRect(x, y, width, height));
    w->centralWidget()->setFocus();
}

void QtBackend::closeWindow() {
    impl_->destroyWindow();
}

void QtBackend::waitForEvents() {
    // The handlers post to the kit; the pump returns after the events it
    // handled, and the kit asks again while its queue is empty.
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents);
}

void QtBackend::messageBox(int, int, int, std::string_view text, std::string_view title) {
    QMessageBox box(QMessageBox::Warning, fromKitText(title), fromKitText(text), QMessageBox::Ok,
                    impl_->parentForModal());
    box.exec();
}

std::optional<std::string> QtBackend::selectFile(std::string_view, int, std::string_view start,
                                                 std::string_view title) {
    if (impl_->kit == nullptr) return std::nullopt;
    const DriveMap& drives = impl_->kit->files().drives();
    FileDialog dialog(impl_->parentForModal(), fromKitText(title));
    const auto [folder, name] = drives.dialogStart(start);
    if (!folder.empty()) dialog.setDirectory(hostText(folder));
    if (!name.empty()) dialog.selectFile(QString::fromStdString(name));
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty()) return std::nullopt;
    auto chosen = drives.fromHost(
        std::filesystem::path(QFileInfo(files.first()).absoluteFilePath().toStdString()));
    // The program could not name it, so could not open it either.
    if (!chosen)
        QMessageBox::warning(impl_->parentForModal(), fromKitText(title),
                             QStringLiteral("This file lies on no drive of the viewer."));
    return chosen;
}

void QtBackend::dialogLoaded(DialogState& dialog) {
    // A reload replaces the model: the old widgets go with it.
    if (KitDialog* old = impl_->dialog(dialog.id())) {
        old->detach();
        delete old;
        impl_->dialogs.erase(dialog.id());
    }
    auto* d = new KitDialog(*impl_->kit, dialog, impl_->window);
    d->hide();
    impl_->dialogs[dialog.id()] = d;
}

void QtBackend::dialogShown(DialogState& dialog, int x, int y) {
    KitDialog* d = impl_->dialog(dialog.id());
    if (d == nullptr) return;
    const QRect over = impl_->window != nullptr && impl_->window->isVisible()
                           ? impl_->window->geometry()
                           : availableArea(impl_->window);
    const QPoint centred = over.center() - QPoint(d->width() / 2, d->height() / 2);
    d->move(x >= 0 ? x : centred.x(), y >= 0 ? y : centred.y());
    // Not where the focus was left at the last showing: showing a dialog
    // hands the focus to the control that had it, and that must already
    // be the model's.
    d->showModelFocus(Qt::OtherFocusReason);
    d->show();
    d->raise();
    d->activateWindow();
}

void QtBackend::dialogHidden(DialogState& dialog) {
    if (KitDialog* d = impl_->dialog(dialog.id())) d->hide();
    if (impl_->window != nullptr && impl_->window->isVisible()) impl_->window->activateWindow();
}

void QtBackend::dialogsUnloaded() {
    impl_->destroyDialogs();
}

void QtBackend::fieldChanged(DialogState& dialog, int field) {
    if (KitDialog* d = impl_->dialog(dialog.id())) d->refresh(field);
}

void QtBackend::displayChanged() {
    if (impl_->window != nullptr) impl_->window->canvas()->changed();
}

void QtBackend::programEnded(int) {
    impl_->destroyDialogs();
    impl_->destroyWindow();
}

QMainWindow* QtBackend::mainWindow() const {
    return impl_->window;
}

QDialog* QtBackend::dialogWidget(int id) const {
    return impl_->dialog(id);
}

}  // namespace wkit
