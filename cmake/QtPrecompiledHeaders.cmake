# Precompiled headers of the Qt layers. Most of a Qt source's compile time goes
# to parsing the same Qt and QCoro headers again; with these they are parsed
# once a target. The project's own headers stay out of the views' set: a change
# to the workbench state would otherwise rebuild the header and every view.

set(TALLYFOLD_QT_CORE_PCH
    <QObject> <QString> <QStringList> <QPointer> <QTimer> <QCoro/QCoroTask>
    <functional> <memory> <optional> <string> <string_view> <vector>)
set(TALLYFOLD_QT_WIDGETS_PCH
    ${TALLYFOLD_QT_CORE_PCH}
    <QApplication> <QEvent> <QHBoxLayout> <QVBoxLayout> <QLabel> <QPainter> <QPushButton>
    <QToolButton> <QWidget>)

# tallyfold_precompile_qt(target CORE|WIDGETS [header...]): the target's
# sources start from the precompiled headers of that set and any given.
function(tallyfold_precompile_qt target set)
    target_precompile_headers(${target} PRIVATE ${TALLYFOLD_QT_${set}_PCH} ${ARGN})
endfunction()
