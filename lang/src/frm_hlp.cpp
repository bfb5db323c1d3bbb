/*
 * Builds the program's modal "about" dialog over the configuration window: a logo drawn in code,
 * the product caption lines, a clickable web-address label and two buttons. OK accepts the dialog,
 * and the other button hands the shared desktop service to StartSystemInformation. Every control
 * is registered in controls_ under a fixed name, so that Languages can look up its translated text
 * in the dialog's section of the language file. Translation runs once in the constructor, before
 * the dialog is centred, and again on every activation. An event filter makes a click, Enter or
 * Space on the address label open it through desktop_.
 */
#include "lang/frm_hlp.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>

#include "lang/system_information.h"

namespace lang {
namespace {

// The product logo: a foam block cut by the hot wire between two towers.
QPixmap Logo() {
  // Every coordinate below is absolute within this 96-pixel square, so changing kSize alone would
  // misplace the drawing.
  constexpr int kSize = 96;
  // A new QPixmap's content is undefined, so the gradient fill that covers the whole rectangle
  // must come before the other drawing.
  QPixmap logo(kSize, kSize);
  QPainter painter(&logo);
  painter.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, 0, kSize);
  sky.setColorAt(0, QColor(20, 40, 110));
  sky.setColorAt(1, QColor(5, 10, 40));
  painter.fillRect(logo.rect(), sky);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(200, 200, 210));
  painter.drawRect(10, 20, 8, 66);  // left tower
  painter.drawRect(78, 20, 8, 66);  // right tower
  painter.setBrush(QColor(250, 230, 120));
  painter.drawRect(26, 50, 44, 30);  // the foam block
  painter.setPen(QPen(QColor(255, 60, 30), 2));
  // The wire runs from the left tower's inner edge (x 10 + 8 = 18) to the right tower's inner edge
  // (x 78).
  painter.drawLine(18, 44, 78, 58);  // the hot wire
  painter.setPen(Qt::white);
  QFont font = painter.font();
  font.setBold(true);
  font.setPixelSize(16);
  painter.setFont(font);
  // The name sits in the top 20-pixel band, just above the towers, which start at y 20.
  painter.drawText(QRect(0, 0, kSize, 20), Qt::AlignCenter, QStringLiteral("VELKOR"));
  return logo;
}

QLabel* NewLabel(const QString& caption, QWidget* parent) {
  auto* label = new QLabel(caption, parent);
  // Plain text, so a caption from the language file is never read as rich text.
  label->setTextFormat(Qt::PlainText);
  return label;
}

}  // namespace

// Parenting to configWindow lets Qt own the dialog and keeps it modal over that window.
FrmHlp::FrmHlp(const Languages& languages, platform::Desktop& desktop, QWidget* configWindow)
    : QDialog(configWindow), languages_(languages), desktop_(desktop) {
  setObjectName(QStringLiteral("FrmHlp"));
  setWindowTitle(QStringLiteral("VELKOR"));
  setModal(true);

  auto* label2 = NewLabel(QStringLiteral("VELKOR V 4.0a"), this);
  QFont product = label2->font();
  product.setBold(true);
  product.setPointSizeF(product.pointSizeF() * 1.4);
  label2->setFont(product);
  auto* label7 = NewLabel(QStringLiteral("Janvier 2007"), this);
  auto* label5 = NewLabel(QStringLiteral("Visitez"), this);
  // Kept as a member because eventFilter recognises the label by comparing this pointer.
  label1_ = NewLabel(QString::fromLatin1(kWebAddress), this);
  label1_->setToolTip(QStringLiteral("Ouvrir le site dans le navigateur"));
  label1_->setCursor(Qt::PointingHandCursor);
  label1_->setFocusPolicy(Qt::StrongFocus);  // Enter or Space opens it too
  label1_->setStyleSheet(QStringLiteral("color: #0645ad; text-decoration: underline;"));
  label1_->installEventFilter(this);
  auto* picture2 = new QLabel(this);
  picture2->setPixmap(Logo());
  picture2->setToolTip(QStringLiteral("Logo VELKOR"));
  auto* command1 = new QPushButton(QStringLiteral("&OK"), this);
  command1->setDefault(true);
  auto* command2 = new QPushButton(QStringLiteral("Infos système..."), this);
  command2->setToolTip(QStringLiteral("Afficher les informations sur le système"));

  // These names and the object name "FrmHlp" make up the language file keys (for example
  // Label1_Caption in section FrmHlp), so renaming one breaks its translation.
  controls_.Add(label2, QStringLiteral("Label2"));
  controls_.Add(label7, QStringLiteral("Label7"));
  controls_.Add(label5, QStringLiteral("Label5"));
  controls_.Add(label1_, QStringLiteral("Label1"));
  controls_.Add(picture2, QStringLiteral("Picture2"));
  controls_.Add(command1, QStringLiteral("Command1"));
  controls_.Add(command2, QStringLiteral("Command2"));

  auto* layout = new QGridLayout(this);
  layout->setHorizontalSpacing(16);
  // The logo spans rows 0 to 3 of column 0, and row 3 is an empty 12-pixel gap. The button row
  // then spans all three columns below it.
  layout->addWidget(picture2, 0, 0, 4, 1, Qt::AlignTop);
  layout->addWidget(label2, 0, 1, 1, 2);
  layout->addWidget(label7, 1, 1, 1, 2);
  layout->addWidget(label5, 2, 1);
  layout->addWidget(label1_, 2, 2);
  layout->setRowMinimumHeight(3, 12);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(command2);
  buttons->addStretch();
  buttons->addWidget(command1);
  layout->addLayout(buttons, 4, 0, 1, 3);

  connect(command1, &QPushButton::clicked, this, &QDialog::accept);
  connect(command2, &QPushButton::clicked, this, [this] { StartSystemInformation(desktop_); });

  // Translated before it is placed, so that it is centred at the size it shows.
  languages_.TranslateForm(form());
  PlaceOver(configWindow);
}

// adjustSize fixes the final size first. Without a parent window, the dialog keeps Qt's default
// position.
void FrmHlp::PlaceOver(const QWidget* configWindow) {
  adjustSize();
  if (configWindow == nullptr) return;
  // Both measured with their frames; not shown yet, this window has none, so
  // it is given the configuration window's.
  const QRect over = configWindow->frameGeometry();
  // For example, an 800x600 frame around a 792x570 client area adds 8x30. A 300x200 dialog then
  // counts as 308x230 and is moved to over.left() + 246, over.top() + 185.
  const QSize own = size() + (over.size() - configWindow->size());
  move(over.left() + (over.width() - own.width()) / 2,
       over.top() + (over.height() - own.height()) / 2);
}

bool FrmHlp::event(QEvent* event) {
  // The language may have changed through the shared Languages since the last showing, so each
  // activation applies the current file again.
  if (event->type() == QEvent::WindowActivate) languages_.TranslateForm(form());
  return QDialog::event(event);
}

bool FrmHlp::eventFilter(QObject* watched, QEvent* event) {
  if (watched == label1_) {
    // Any mouse button's release counts. Returning true keeps the label from handling the event
    // itself.
    if (event->type() == QEvent::MouseButtonRelease) {
      Label1_Click();
      return true;
    }
    if (event->type() == QEvent::KeyPress) {
      // The cast is valid only because the type was checked as KeyPress.
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
        Label1_Click();
        return true;
      }
    }
  }
  return QDialog::eventFilter(watched, event);
}

// Opens the same address the label displays.
void FrmHlp::Label1_Click() { desktop_.OpenUrl(kWebAddress); }

}  // namespace lang
