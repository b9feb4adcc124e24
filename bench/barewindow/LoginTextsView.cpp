/*
 * Builds the bare login window. Five centred labels come from kLabels and two line edits show the
 * hints as placeholders. place() gives each widget its pixel size, weight and frame. The password
 * field masks what is typed.
 */
#include "LoginTextsView.h"

#include <QLabel>
#include <QLineEdit>

namespace {

struct Text
{
    const char *text;
    int pixelSize;
    bool bold;
    // Absolute geometry inside the 320x568 window; no layout is used.
    QRect frame;
};

// As the login screen shows them (under its 44-pixel bar).
constexpr Text kLabels[] = {
    {"用户登录", 17, true, {0, 0, 320, 44}},
    {"我已阅读并同意", 12, false, {62, 274, 84, 24}},
    {"《澜栎川信息平台服务协议》", 12, false, {146, 274, 160, 24}},
    {"登录", 16, false, {30, 314, 260, 44}},
    {"忘记密码?", 12, false, {210, 368, 80, 24}},
};
constexpr Text kNameHint = {"手机号/员工号", 15, false, {30, 174, 260, 40}};
constexpr Text kPasswordHint = {"密码", 15, false, {30, 224, 260, 40}};

void place(QWidget *widget, const Text &text)
{
    // Starts from the widget's current font, so only the size and weight change and the family
    // stays the default.
    QFont font = widget->font();
    font.setPixelSize(text.pixelSize);
    font.setBold(text.bold);
    widget->setFont(font);
    widget->setGeometry(text.frame);
}

} // namespace

LoginTextsView::LoginTextsView(QWidget *parent) : QWidget(parent)
{
    resize(320, 568);
    for (const Text &text : kLabels) {
        // The window is the parent, so it owns and deletes the labels. The literals are read as
        // UTF-8.
        auto *label = new QLabel(QString::fromUtf8(text.text), this);
        label->setAlignment(Qt::AlignCenter);
        place(label, text);
    }
    const auto field = [this](const Text &hint) {
        auto *edit = new QLineEdit(this);
        edit->setPlaceholderText(QString::fromUtf8(hint.text));
        place(edit, hint);
        return edit;
    };
    field(kNameHint);
    field(kPasswordHint)->setEchoMode(QLineEdit::Password);
}
