# Precompiled headers of the Qt layers. Most of a Qt source's compile time goes
# to parsing the same Qt, QCoro and workbench-state headers again; with these
# they are parsed once a target.

set(TALLYFOLD_QT_CORE_PCH
    <QObject> <QString> <QStringList> <QPointer> <QTimer> <QCoro/QCoroTask>
    <functional> <memory> <optional> <string> <string_view> <vector>)
# The state's header is included by most views.
set(TALLYFOLD_QT_WIDGETS_PCH
    ${TALLYFOLD_QT_CORE_PCH}
    <QApplication> <QEvent> <QHBoxLayout> <QVBoxLayout> <QLabel> <QPainter> <QPushButton>
    <QToolButton> <QWidget> [["App/AppState.h"]])

# tallyfold_precompile_qt(target CORE|WIDGETS [header...]): the target's
# sources start from the precompiled headers of that set and any given.
function(tallyfold_precompile_qt target set)
    target_precompile_headers(${target} PRIVATE ${TALLYFOLD_QT_${set}_PCH} ${ARGN})
endfunction()
