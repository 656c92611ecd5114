/*
 * Collects the text of each one-line field in a window as Latin-1 bytes.
 */
#include "tests/support/detail_window_texts.h"

#include <QLineEdit>
#include <QWidget>

std::vector<std::string> detail_window_texts(const QWidget* window)
{
    std::vector<std::string> texts;
    // No window gives no texts.
    if (window)
        for (const QLineEdit* field : window->findChildren<QLineEdit*>())
            texts.push_back(field->text().toLatin1().toStdString());
    return texts;
}
