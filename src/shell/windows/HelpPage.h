#pragma once
#include <QStringList>
#include <QWidget>

class QLabel;
class QShowEvent;
class QVBoxLayout;

namespace orvex::shell {

/// A static help page: a window of fixed texts, opened modally and closed by its close box. The lines a
/// page prints when it loads stay on it, at its top, for as long as it is open.
class HelpPage : public QWidget {
    Q_OBJECT
  public:
    /// The lines printed onto the page when it loaded, in order; an empty line is a blank one.
    QStringList printedLines() const { return m_printed; }

  protected:
    void showEvent(QShowEvent* event) override;

    HelpPage(const QString& caption, int widthTwips, int heightTwips, QWidget* parent = nullptr);

    /// Prints the lines at the top of the page; what is added after them starts no higher than
    /// `nextTopTwips` from the top of the page (0: right below them).
    void printLines(const QStringList& lines, int nextTopTwips = 0);
    /// A label of the page's text, wrapped to the page's width unless `wrap` is false.
    QLabel* makeLabel(const QString& text, bool wrap = true);
    /// A label added below everything else.
    QLabel* addLabel(const QString& text, bool wrap = true);
    /// A word with its explanation beside it, added below everything else.
    void addTerm(const QString& term, const QString& explanation, int termWidthTwips = 1500);
    /// A label framed like the entry box of the lens data window that the page explains.
    QLabel* makeBoxLabel(const QString& text);
    QVBoxLayout* body() const { return m_body; }

  private:
    QVBoxLayout* m_body;
    QStringList m_printed;
    bool m_fitted = false;
};

} // namespace orvex::shell
