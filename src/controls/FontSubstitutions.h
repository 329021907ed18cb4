#pragma once

// The windows name their fonts as designed: "微软雅黑" and "宋体". Maps those families to the
// installed WenQuanYi fonts (fonts-wqy-microhei, fonts-wqy-zenhei). Call once after the
// application object exists and before the first window is built; calling again is harmless.
void InstallFontSubstitutions();
