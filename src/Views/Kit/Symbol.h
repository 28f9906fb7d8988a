#pragma once

namespace tallyfold {

// The symbols the windows show. Each is drawn by the program or found in the
// desktop's icon theme; SymbolIcons.cpp holds the one table that says which.
enum class Symbol {
    arrowUturnBackward,
    bookmark,
    bookmarkFill,
    bubbleLeftAndExclamationmarkBubbleRight,
    buildingColumns,
    checkmarkCircleFill,
    checkmarkSealFill,
    creditcard,
    docBadgePlus,
    docText,
    envelopeFill,
    exclamationmarkTriangleFill,
    link,
    linkCircleFill,
    lockShieldFill,
    magnifyingglass,
    paperplaneFill,
    playFill,
    plus,
    questionmarkCircleFill,
    sidebarLeft,
    sidebarRight,
    sliderHorizontal3,
    sparkles,
    squareAndArrowUp,
    squareStack3dUpFill,
    tablecells,
    tablecellsBadgeEllipsis,
    trash,
    tray,
    trayAndArrowDown,
    xmark,
    xmarkCircle,
    xmarkCircleFill,
};

} // namespace tallyfold
