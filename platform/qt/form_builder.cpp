#include "platform/qt/form_builder.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "platform/qt/file_list_box.h"
#include "platform/qt/fixed_row_height_delegate.h"
#include "platform/qt/picture_view.h"
#include "platform/qt/text_fit.h"

namespace platform {
namespace {

// Every list of the windows, the file lists included, has rows of this height: the layout
// places each list so that a whole number of rows fills it.
constexpr int kListRowHeight = 13;

QFont fontOf(const LayoutFontChoice& choice) {
  return layoutFont(choice.family, choice.pixelSize, choice.face);
}

QLabel* makeLabel(QWidget& window, const FormRow& row) {
  auto* label = new QLabel(row.caption, &window);
  label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(false);
  return label;
}

QPushButton* makeButton(QWidget& window, const FormRow& row) {
  auto* button = new QPushButton(row.caption, &window);
  // No button is the window's default or cancel button; Enter presses the focused one.
  button->setAutoDefault(false);
  button->setDefault(false);
  pressOnEnter(*button);
  return button;
}

QListWidget* makeList(QWidget& window) {
  auto* list = new QListWidget(&window);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  // A view does not take ownership of its delegate, so the list is also passed as the delegate's
  // parent and deletes it.
  list->setItemDelegate(new FixedRowHeightDelegate(kListRowHeight, list));
  list->setUniformItemSizes(true);
  return list;
}

QWidget* makeControl(QWidget& window, const FormRow& row, const std::string& folder) {
  switch (row.kind) {
    case ControlKind::Label:
      return makeLabel(window, row);
    case ControlKind::Button:
      return makeButton(window, row);
    case ControlKind::Picture:
      return new PictureView(&window);
    case ControlKind::List:
      return makeList(window);
    case ControlKind::FileList:
      return new FileListBox(folder, row.mask, &window);
  }
  // buildForm uses the result without a null test, so each ControlKind needs its case above.
  return nullptr;
}

void applyLook(QWidget& control, const FormRow& row) {
  // With an empty family the row's pixelSize and face are not read, and the control keeps the font
  // it inherits from the window.
  if (!row.font.family.isEmpty()) {
    control.setFont(fontOf(row.font));
  }
  if (row.textColour) {
    colourText(control, *row.textColour);
  }
  if (row.background) {
    fillBackground(control, *row.background);
  }
}

// A caption keeps to the room its control gives it, in whatever font stands in for the layout's.
void fitCaption(QWidget& control, const FormRow& row) {
  if (auto* label = qobject_cast<QLabel*>(&control)) {
    fitTexts(*label, QStringList{row.caption} + row.laterTexts);
  } else if (auto* button = qobject_cast<QPushButton*>(&control)) {
    fitTexts(*button, {row.caption});
  }
}

// The rows' controls that take the focus, in the table's order.
std::vector<QWidget*> focusOrderOf(const QWidget& window, const FormLayout& layout) {
  std::vector<QWidget*> order;
  for (const FormRow& row : layout.rows) {
    // The lookup goes by object name, so row names must be unique: two rows of one name would both
    // find the same control.
    QWidget* control = formControl<QWidget>(window, row.name);
    // Labels and pictures take no focus by default and drop out here. A disabled control keeps its
    // focus policy, so a row not offered yet still gets its place in the order.
    if (control != nullptr && (control->focusPolicy() & Qt::TabFocus) != 0) {
      order.push_back(control);
    }
  }
  return order;
}

}  // namespace

void buildForm(QWidget& window, const FormLayout& layout, const std::string& folder) {
  fixWindowFrame(window, layout.clientSize);
  centreOnFirstShow(window);
  useLightLook(window);
  window.setWindowTitle(layout.caption);
  window.setFont(fontOf(layout.font));
  for (const FormRow& row : layout.rows) {
    QWidget* control = makeControl(window, row, folder);
    control->setObjectName(row.name);
    control->setGeometry(row.geometry);
    if (!row.hint.isEmpty()) {
      control->setToolTip(row.hint);
    }
    applyLook(*control, row);
    fitCaption(*control, row);
    if (!row.offered) {
      control->setEnabled(false);
      control->setVisible(false);
    }
  }
  const std::vector<QWidget*> order = focusOrderOf(window, layout);
  for (std::size_t i = 1; i < order.size(); ++i) {
    QWidget::setTabOrder(order[i - 1], order[i]);
  }
}

}  // namespace platform
